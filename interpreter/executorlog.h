// Executors that keep the bookkeeping of a run and write its actions as text.
#pragma once

#include <functional>

#include "interpreter/interfaces.h"
#include "interpreter/machiningtime.h"

namespace Interpreter {

// The common base: bounding box, rapid and cutting lengths, last point, and
// the answer to is_cancelled from the job's own stop test.
class ExecutorLog : public IExecutor {
public:
    enum TrackKind { TRACK_TRAVERSE = 0, TRACK_FEED = 1, TRACK_ARC = 2 };
    static constexpr int MAX_OUTPUTS = 100;

    explicit ExecutorLog(ILogger* logger = nullptr) : logger_(logger) {}

    bool is_cancelled() override { return cancel_test_ ? cancel_test_() : false; }
    void set_feed_units(int feed_mode, bool metric) override { time_.set_feed_units(feed_mode, metric); }
    // True when the executor itself ended the run (a drawing that reached
    // its limit of points): the run was not cancelled by the user.
    virtual bool ended_run() const { return false; }

    virtual void add_track_point(int kind, const Coords& p);
    virtual void log_move(const char* text, const Coords& p);
    virtual void log_text(const char* text);
    virtual void store_last_point(const Coords& p) { last_point_ = p; }
    virtual double distance(const Coords& from, const Coords& to);

    void set_cancel_test(std::function<bool()> test) { cancel_test_ = std::move(test); }
    void set_logging(bool enabled) { logging_enabled_ = enabled; }
    bool logging() const { return logging_enabled_; }
    // Whether the machining time is estimated (on by default). A run whose
    // time nobody reads leaves out the move lengths it would need; its
    // machining_seconds() then stays 0.
    void set_timing(bool enabled) { timing_enabled_ = enabled; }
    bool timing() const { return timing_enabled_; }
    void set_logger(ILogger* logger) { logger_ = logger; }

    int current_line() const { return current_line_; }
    const Coords& box_min() const { return box_min_; }
    const Coords& box_max() const { return box_max_; }
    bool box_empty() const { return box_empty_; }
    const Coords& last_point() const { return last_point_; }
    double rapid_length() const { return rapid_length_; }
    double cutting_length() const { return cutting_length_; }
    // The estimated machining time of the moves and dwells so far.
    double machining_seconds() const { return time_.seconds(); }
    // Rapid speed of the time estimate, mm/min (default 5000).
    void set_rapid_speed(double mm_per_minute) { time_.set_rapid_speed(mm_per_minute); }

protected:
    // Whether log_text would still write a line: text is made only then.
    bool logs_text() const { return logger_ && logging_enabled_ && output_count_ < MAX_OUTPUTS; }

    int current_line_ = 0;
    bool logging_enabled_ = false;
    bool timing_enabled_ = true;
    Coords box_min_, box_max_;
    bool box_empty_ = true;
    Coords last_point_;
    double rapid_length_ = 0;
    double cutting_length_ = 0;
    ILogger* logger_;
    int output_count_ = 0;
    std::function<bool()> cancel_test_;
    MachiningTime time_;
};

// The check job's executor: one text line per action while logging is on.
class ExecutorLogWnd : public ExecutorLog {
public:
    using ExecutorLog::ExecutorLog;

    void set_line_number(int line) override { current_line_ = line; }
    void set_feed_rate(double feed) override;
    void set_spindle_speed(double speed) override;
    void set_css_spindle_mode(const double& d_word, const double& s_word) override;
    void set_regular_spindlemode() override;
    void set_tool_change(int tool) override;
    void straight_feed(const Coords& target) override;
    void straight_traverce(const Coords& target) override;
    void arc_feed(const GCodeSettings& settings, const double& first_end, const double& second_end,
                  const double& first_axis, const double& second_axis, int rotation, const double& axis_end_point,
                  const double& a, const double& b, const double& c) override;
    void run_mcode(int m) override;
    void set_end_programm() override;
    void set_dwell(int milliseconds) override;
    void process_probe(const Coords& target) override;

protected:
    // Feeds from 1 (excluded) to 10000 can be drawn; any other is logged as
    // an error and false returned. Checking and drawing agree on it.
    bool accept_feed_rate(double feed);
};

// Maps plane coordinates (first, second, axis) back to X, Y, Z.
Coords plane_to_xyz(int plane, double first, double second, double axis);

// The signed angle an arc turns through, from its start angle to its end
// angle (radians): clockwise (rotation <= 0) negative, counter-clockwise
// positive, each turn after the first a whole circle more. An end at the
// start angle makes a full circle.
double arc_sweep(double start_angle, double end_angle, int rotation);

// The length of an arc from the last point: its helix in the plane of the
// settings, about the centre (first_axis, second_axis), to the end.
double arc_length(const GCodeSettings& settings, const Coords& start, double first_end, double second_end,
                  double first_axis, double second_axis, int rotation, double axis_end_point);

} // namespace Interpreter
