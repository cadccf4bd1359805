// The environment seen by a line that is read but not executed: a line of a
// subroutine definition being skipped, or a line met by a subroutine lookup.
// Reads go to the real store; a parameter the line assigns is seen by the
// rest of that line only and never reaches the store.
#pragma once

#include <map>

#include "interpreter/interfaces.h"

namespace Interpreter {

class ParameterSandbox : public IEnvironment {
public:
    explicit ParameterSandbox(IEnvironment* real) : real_(real) {}

    Coords get_coord_system(int index) override { return real_->get_coord_system(index); }
    void set_coord_system(int, const double[6]) override {}
    void set_parameter(int number, double value) override { assigned_[number] = value; }
    double get_parameter(int number) override
    {
        const auto it = assigned_.find(number);
        return it != assigned_.end() ? it->second : real_->get_parameter(number);
    }
    const double* get_tool_diameter(int index) override { return real_->get_tool_diameter(index); }
    double get_tolerance() override { return real_->get_tolerance(); }
    double get_feed_speed() override { return real_->get_feed_speed(); }
    double get_traverse_speed() override { return real_->get_traverse_speed(); }

private:
    IEnvironment* real_;
    std::map<int, double> assigned_;
};

} // namespace Interpreter
