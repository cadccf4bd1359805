/*
 * Keeps a line's own parameter assignments in a map and reads every other value through the shared
 * environment, or as zero when there is none. Coordinate systems are stored as six numbered
 * parameters each, so they share the map and its fallback with plain parameters.
 */
#include "codedesc/scratchparameters.h"

using Interpreter::Coords;

Coords ScratchParameters::get_coord_system(int index)
{
    Coords c;
    // Each axis goes through get_parameter, so an axis the line assigned wins and the others fall
    // through to the shared store.
    for (int axis = 0; axis < 6; ++axis)
        c[axis] = get_parameter(Interpreter::coord_system_parameter(index, axis));
    return c;
}

void ScratchParameters::set_coord_system(int index, const double values[6])
{
    for (int axis = 0; axis < 6; ++axis)
        set_parameter(Interpreter::coord_system_parameter(index, axis), values[axis]);
}

void ScratchParameters::set_parameter(int number, double value)
{
    // A later assignment to the same number replaces the earlier one; the shared store is never
    // written.
    m_assigned[number] = value;
}

double ScratchParameters::get_parameter(int number)
{
    auto it = m_assigned.find(number);
    if (it != m_assigned.end())
        return it->second;
    return m_shared ? m_shared->get_parameter(number) : 0.0;
}

const double* ScratchParameters::get_tool_diameter(int index)
{
    // With no shared store, every tool reports the member's 0, so the pointer stays valid as long
    // as this object.
    return m_shared ? m_shared->get_tool_diameter(index) : &m_noTool;
}

double ScratchParameters::get_tolerance()
{
    return m_shared ? m_shared->get_tolerance() : 0.0;
}

double ScratchParameters::get_feed_speed()
{
    return m_shared ? m_shared->get_feed_speed() : 0.0;
}

double ScratchParameters::get_traverse_speed()
{
    return m_shared ? m_shared->get_traverse_speed() : 0.0;
}
