/*
 * Writes each executor call to out_ as one line, "LINE: operation(arg, arg, ...)", and then
 * forwards the call unchanged to the inner executor. The trace therefore lists the calls in the
 * order the interpreter makes them. begin writes the prefix and resets first_arg_, number and
 * integer append arguments, and end closes the line. The trace line is always printed before the
 * forwarded call runs. The line number is taken from set_line_number, which prints nothing itself.
 */
#include "traceexecutor.h"

#include "interpreter/tracenumber.h"

using namespace Interpreter;

void TraceExecutor::begin(const char* operation)
{
    fprintf(out_, "%d: %s(", line_, operation);
    first_arg_ = true;
}

void TraceExecutor::number(double v)
{
    // Doubles get their text from trace_number. Only the first argument after begin goes without a
    // leading ", ".
    fprintf(out_, first_arg_ ? "%s" : ", %s", trace_number(v).c_str());
    first_arg_ = false;
}

void TraceExecutor::integer(int v)
{
    fprintf(out_, first_arg_ ? "%d" : ", %d", v);
    first_arg_ = false;
}

void TraceExecutor::coords(const Coords& c)
{
    // Coords are printed as six comma-separated numbers in index order 0..5, so every position
    // call shows six values.
    for (int i = 0; i < 6; ++i)
        number(c[i]);
}

void TraceExecutor::end()
{
    fputs(")\n", out_);
}

void TraceExecutor::set_line_number(int line)
{
    // Stored so that every following traced call is prefixed with the latest line, and also passed
    // on to the inner executor.
    line_ = line;
    inner_.set_line_number(line);
}

void TraceExecutor::set_feed_rate(double feed)
{
    begin("set_feed_rate");
    number(feed);
    end();
    inner_.set_feed_rate(feed);
}

void TraceExecutor::set_spindle_speed(double speed)
{
    begin("set_spindle_speed");
    number(speed);
    end();
    inner_.set_spindle_speed(speed);
}

void TraceExecutor::set_css_spindle_mode(const double& d_word, const double& s_word)
{
    begin("set_css_spindle_mode");
    number(d_word);
    number(s_word);
    end();
    inner_.set_css_spindle_mode(d_word, s_word);
}

void TraceExecutor::set_regular_spindlemode()
{
    begin("set_regular_spindlemode");
    end();
    inner_.set_regular_spindlemode();
}

void TraceExecutor::set_tool_change(int tool)
{
    begin("set_tool_change");
    integer(tool);
    end();
    inner_.set_tool_change(tool);
}

void TraceExecutor::straight_feed(const Coords& target)
{
    begin("straight_feed");
    coords(target);
    end();
    inner_.straight_feed(target);
}

void TraceExecutor::straight_traverce(const Coords& target)
{
    begin("straight_traverce");
    coords(target);
    end();
    inner_.straight_traverce(target);
}

void TraceExecutor::arc_feed(const GCodeSettings& settings, const double& first_end, const double& second_end,
                             const double& first_axis, const double& second_axis, int rotation,
                             const double& axis_end_point, const double& a, const double& b, const double& c)
{
    begin("arc_feed");
    number(first_end);
    number(second_end);
    number(first_axis);
    number(second_axis);
    // rotation is printed as an integer among the doubles. settings is forwarded but never traced.
    integer(rotation);
    number(axis_end_point);
    number(a);
    number(b);
    number(c);
    end();
    inner_.arc_feed(settings, first_end, second_end, first_axis, second_axis, rotation, axis_end_point, a, b, c);
}

void TraceExecutor::run_mcode(int m)
{
    begin("run_mcode");
    integer(m);
    end();
    inner_.run_mcode(m);
}

void TraceExecutor::set_end_programm()
{
    begin("set_end_programm");
    end();
    inner_.set_end_programm();
}

void TraceExecutor::set_dwell(int milliseconds)
{
    begin("set_dwell");
    integer(milliseconds);
    end();
    inner_.set_dwell(milliseconds);
}

void TraceExecutor::process_probe(const Coords& target)
{
    begin("process_probe");
    coords(target);
    end();
    inner_.process_probe(target);
}
