// A parameter store for describing one line: it reads through to the shared
// store but keeps the line's own assignments (#1=5, coordinate systems) to
// itself, so pointing at a line never changes what a later check sees.
#pragma once

#include <map>

#include "interpreter/interfaces.h"

class ScratchParameters : public Interpreter::IEnvironment {
public:
    // shared may be null: every parameter then reads 0.
    explicit ScratchParameters(Interpreter::IEnvironment* shared) : m_shared(shared) {}

    // Forgets the assignments made since the last call.
    void Reset() { m_assigned.clear(); }

    Interpreter::Coords get_coord_system(int index) override;
    void set_coord_system(int index, const double values[6]) override;
    void set_parameter(int number, double value) override;
    double get_parameter(int number) override;
    const double* get_tool_diameter(int index) override;
    double get_tolerance() override;
    double get_feed_speed() override;
    double get_traverse_speed() override;

private:
    Interpreter::IEnvironment* m_shared;
    std::map<int, double> m_assigned;
    double m_noTool = 0.0;
};
