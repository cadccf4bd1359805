// The interpreter's three collaborators.
#pragma once

#include "interpreter/types.h"

namespace Interpreter {

// Receives machine actions. All coordinates are millimetres in machine coordinates.
class IExecutor {
public:
    virtual ~IExecutor() = default;
    virtual void set_line_number(int line) = 0;
    virtual void set_feed_rate(double feed) = 0;
    virtual void set_spindle_speed(double speed) = 0;
    virtual void set_css_spindle_mode(const double& d_word, const double& s_word) = 0;
    virtual void set_regular_spindlemode() = 0;
    virtual void set_tool_change(int tool) = 0;
    virtual void straight_feed(const Coords& target) = 0;
    virtual void straight_traverce(const Coords& target) = 0;
    // first_axis/second_axis: the centre in plane coordinates; rotation < 0 clockwise,
    // > 0 counter-clockwise, its magnitude the number of turns.
    virtual void arc_feed(const GCodeSettings& settings, const double& first_end, const double& second_end,
                          const double& first_axis, const double& second_axis, int rotation,
                          const double& axis_end_point, const double& a, const double& b, const double& c) = 0;
    virtual void run_mcode(int m) = 0;
    virtual void set_end_programm() = 0;
    virtual void set_dwell(int milliseconds) = 0;
    virtual void process_probe(const Coords& target) = 0;
    virtual bool is_cancelled() { return false; }
    // Not a machine action: the feed mode (0 G94, 1 G95, 2 G93) and the unit
    // of the F word (true millimetres, false inches) in force for the motion
    // that follows; told before every motion, for time estimates.
    virtual void set_feed_units(int feed_mode, bool metric)
    {
        (void)feed_mode;
        (void)metric;
    }
};

// Receives messages; line is 1-based or -1 for a message of no line.
class ILogger {
public:
    virtual void log_message(int level, int line, const char* text) = 0;
    virtual int get_error_count() = 0;
    // A message with the stable name of its kind (a safety check's, such as
    // "rapid-below-safe-height"), for tools that sort messages; a logger
    // that has no use for the name logs the message alone.
    virtual void log_coded_message(int level, int line, const char* code, const char* text)
    {
        (void)code;
        log_message(level, line, text);
    }
    virtual ~ILogger() = default;
};

// Parameter and tool store.
class IEnvironment {
public:
    virtual ~IEnvironment() = default;
    virtual Coords get_coord_system(int index) = 0;
    virtual void set_coord_system(int index, const double values[6]) = 0;
    virtual void set_parameter(int number, double value) = 0;
    virtual double get_parameter(int number) = 0;
    virtual const double* get_tool_diameter(int index) = 0;
    virtual double get_tolerance() = 0;
    virtual double get_feed_speed() = 0;
    virtual double get_traverse_speed() = 0;
};

// Coordinate system n occupies parameters 5201 + 20n ... 5206 + 20n.
inline int coord_system_parameter(int index, int axis)
{
    return 5201 + 20 * index + axis;
}
constexpr int PARAM_SELECTED_COORD_SYSTEM = 5220;
constexpr int PARAMETER_MIN = 1;
constexpr int PARAMETER_MAX = 5601;

} // namespace Interpreter
