// Prints every executor call as it happens, then forwards it.
#pragma once

#include <cstdio>

#include "interpreter/interfaces.h"

// Wraps another executor and keeps only a reference to it, so the inner executor must outlive this
// one. The FILE is used as given and is never opened or closed here.
class TraceExecutor : public Interpreter::IExecutor {
public:
    TraceExecutor(Interpreter::IExecutor& inner, FILE* out) : inner_(inner), out_(out) {}

    void set_line_number(int line) override;
    void set_feed_rate(double feed) override;
    void set_spindle_speed(double speed) override;
    void set_css_spindle_mode(const double& d_word, const double& s_word) override;
    void set_regular_spindlemode() override;
    void set_tool_change(int tool) override;
    void straight_feed(const Interpreter::Coords& target) override;
    void straight_traverce(const Interpreter::Coords& target) override;
    void arc_feed(const Interpreter::GCodeSettings& settings, const double& first_end, const double& second_end,
                  const double& first_axis, const double& second_axis, int rotation, const double& axis_end_point,
                  const double& a, const double& b, const double& c) override;
    void run_mcode(int m) override;
    void set_end_programm() override;
    void set_dwell(int milliseconds) override;
    void process_probe(const Interpreter::Coords& target) override;
    // These two calls are forwarded without being traced, so they leave no line in the output.
    bool is_cancelled() override { return inner_.is_cancelled(); }
    void set_feed_units(int feed_mode, bool metric) override { inner_.set_feed_units(feed_mode, metric); }

private:
    void begin(const char* operation);
    void number(double v);
    void integer(int v);
    void coords(const Interpreter::Coords& c);
    void end();

    Interpreter::IExecutor& inner_;
    FILE* out_;
    // Starts at 0, so any call traced before the first set_line_number is printed as "0: ...".
    int line_ = 0;
    // Set by begin and cleared by each argument, so that commas go only between arguments.
    bool first_arg_ = true;
};
