// The machinist's safety checks: watches the machine actions of a run on
// their way to the executor and reports what a careful machinist would
// stop at in a program the interpreter accepts (a rapid below the safe
// height, cutting with the spindle off, a tool change while it turns, moves
// beyond the machine's travel, a program that ends with the spindle on or
// below the safe height). Every action is passed on unchanged.
#pragma once

#include "interpreter/interfaces.h"
#include "interpreter/interpreteroptions.h"

namespace Interpreter {

class SafetyMonitor : public IExecutor {
public:
    static constexpr int MAX_WARNINGS = 100;

    // settings: the interpreter's state, read for the work offsets at each
    // move; it outlives the monitor.
    SafetyMonitor(IExecutor& inner, ILogger* logger, const GCodeSettings& settings, const SafetyOptions& options);

    // The run is over: reports the moves beyond the travel still open.
    void finish();

    void set_line_number(int line) override;
    void set_feed_rate(double feed) override { inner_.set_feed_rate(feed); }
    void set_spindle_speed(double speed) override { inner_.set_spindle_speed(speed); }
    void set_css_spindle_mode(const double& d_word, const double& s_word) override
    {
        inner_.set_css_spindle_mode(d_word, s_word);
    }
    void set_regular_spindlemode() override { inner_.set_regular_spindlemode(); }
    void set_tool_change(int tool) override;
    void straight_feed(const Coords& target) override;
    void straight_traverce(const Coords& target) override;
    void arc_feed(const GCodeSettings& settings, const double& first_end, const double& second_end,
                  const double& first_axis, const double& second_axis, int rotation, const double& axis_end_point,
                  const double& a, const double& b, const double& c) override;
    void run_mcode(int m) override;
    void set_end_programm() override;
    void set_dwell(int milliseconds) override { inner_.set_dwell(milliseconds); }
    void process_probe(const Coords& target) override { inner_.process_probe(target); }
    bool is_cancelled() override { return inner_.is_cancelled(); }
    void set_feed_units(int feed_mode, bool metric) override { inner_.set_feed_units(feed_mode, metric); }

private:
    // One side of one axis of the travel: the stretch of lines whose moves
    // go beyond it, reported once when it ends.
    struct Excess {
        bool open = false;
        int first_line = 0, last_line = 0;
        double worst = 0; // the farthest coordinate reached beyond the limit
    };

    // code: the check's stable name, for tools that sort the messages.
    void report(CheckLevel level, int line, const char* code, const char* text);
    // Whether a message of the level would still be shown (not to build
    // the text of one that would not).
    bool heard(CheckLevel level) const;
    double work_z(double machine_z) const;
    void check_feed();
    // Whether target has the X and Y of the last point.
    bool same_place(const Coords& target) const;
    // A straight move to target: its travel, then it is the last point.
    void check_straight(const Coords& target);
    // The points a move reaches after its start, as a box per axis.
    void check_travel(const double low[3], const double high[3]);
    void close_excess(int axis, bool above);
    // Whether the box lies inside every limit of the travel.
    bool within_travel(const double low[3], const double high[3]) const;

    IExecutor& inner_;
    ILogger* logger_;
    const GCodeSettings& settings_;
    SafetyOptions options_;
    bool check_travel_ = false;           // some limit is set and the check is on
    double low_limit_[3], high_limit_[3]; // the travel; infinite where there is no limit
    int line_ = 0;
    int warnings_ = 0;
    Coords last_; // where the last move ended, machine coordinates
    bool spindle_on_ = false;
    bool spindle_off_reported_ = false; // for the present stretch of feed moves
    Excess excess_[3][2];
    struct Hole {
        bool valid = false;
        double x = 0, y = 0, bottom = 0; // machine coordinates
    } hole_; // where the last plunge went down                 // by axis, below the minimum / above the maximum
};

// Puts a monitor between the interpreter and its executor for one run when
// any check is on, and takes it away again at the end (by an exception too).
class SafetyRun {
public:
    SafetyRun(IExecutor*& executor, ILogger* logger, const GCodeSettings& settings, const SafetyOptions& options);
    ~SafetyRun();
    SafetyRun(const SafetyRun&) = delete;
    SafetyRun& operator=(const SafetyRun&) = delete;
    void finish();

private:
    IExecutor*& executor_;
    IExecutor* given_;
    SafetyMonitor* monitor_ = nullptr;
};

} // namespace Interpreter
