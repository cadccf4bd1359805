// The in-memory parameter and tool store shared by every interpreter.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "interpreter/interfaces.h"

namespace Interpreter {

// Safe for concurrent use: each operation takes the store's lock.
class EnvironmentSimple : public IEnvironment {
public:
    static constexpr double TOLERANCE = 0.028284271247461905;
    static constexpr double FEED_SPEED = 200.0;
    static constexpr double TRAVERSE_SPEED = 400.0;

    Coords get_coord_system(int index) override;
    void set_coord_system(int index, const double values[6]) override;
    void set_parameter(int number, double value) override;
    double get_parameter(int number) override;
    const double* get_tool_diameter(int index) override;
    double get_tolerance() override { return TOLERANCE; }
    double get_feed_speed() override { return FEED_SPEED; }
    double get_traverse_speed() override { return TRAVERSE_SPEED; }

    void add_tool_diameter(double diameter);

private:
    std::mutex mutex_;
    std::map<int, double> parameters_;
    // Tool diameters in millimetres. Fill the table before the store is
    // handed to interpreters: a later addition may move the entries.
    std::vector<double> tools_;
    double no_tool_ = 0.0;
};

} // namespace Interpreter
