/*
 * Keeps numbered parameters in a map behind one mutex, and a parameter never set reads as 0. A
 * coordinate system is the six parameters that coord_system_parameter maps for its index and axes
 * 0 to 5.
 */
#include "interpreter/environmentsimple.h"

namespace Interpreter {

Coords EnvironmentSimple::get_coord_system(int index)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Coords c;
    for (int axis = 0; axis < 6; ++axis) {
        auto it = parameters_.find(coord_system_parameter(index, axis));
        c[axis] = it == parameters_.end() ? 0.0 : it->second;
    }
    return c;
}

void EnvironmentSimple::set_coord_system(int index, const double values[6])
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (int axis = 0; axis < 6; ++axis)
        parameters_[coord_system_parameter(index, axis)] = values[axis];
}

void EnvironmentSimple::set_parameter(int number, double value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    parameters_[number] = value;
}

double EnvironmentSimple::get_parameter(int number)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = parameters_.find(number);
    return it == parameters_.end() ? 0.0 : it->second;
}

// The index is not used: every lookup returns the first diameter added, or no_tool_ (0) while the
// table is empty.
const double* EnvironmentSimple::get_tool_diameter(int)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return tools_.empty() ? &no_tool_ : &tools_.front();
}

void EnvironmentSimple::add_tool_diameter(double diameter)
{
    std::lock_guard<std::mutex> lock(mutex_);
    tools_.push_back(diameter);
}

} // namespace Interpreter
