// Test support: runs a program text through the interpreter and records
// every executor call and every message.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "interpreter/environmentsimple.h"
#include "interpreter/executorview.h"
#include "interpreter/gcodeinterpreter.h"

namespace testing_support {

struct Message {
    int level;
    int line;
    std::string text;
};

class RecordingLogger : public Interpreter::ILogger {
public:
    void log_message(int level, int line, const char* text) override
    {
        if (level == Interpreter::LOG_ERROR)
            ++errors;
        messages.push_back({level, line, text});
    }
    int get_error_count() override { return errors; }

    std::vector<Message> messages;
    int errors = 0;
};

// Records calls as "line: operation(args)" with numbers as %.4f.
class RecordingExecutor : public Interpreter::ExecutorView {
public:
    explicit RecordingExecutor(Interpreter::ILogger* logger) : ExecutorView(logger, 200.0, 400.0) {}

    void set_line_number(int line) override;
    void set_feed_rate(double feed) override;
    void set_spindle_speed(double speed) override;
    void set_css_spindle_mode(const double& d, const double& s) override;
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
    bool is_cancelled() override { return cancel_after >= 0 && cancel_checks++ >= cancel_after; }

    std::vector<std::string> calls;
    int line_number_calls = 0;
    int cancel_after = -1; // answer true from this many-th question on
    int cancel_checks = 0;

private:
    void record(const std::string& s);
};

std::string format_coords(const Interpreter::Coords& c);

// Writes text to a temporary file that is removed with the object.
class TempProgram {
public:
    explicit TempProgram(const std::string& text, const char* suffix = ".ngc");
    ~TempProgram();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct RunResult {
    std::vector<std::string> calls;
    std::vector<Message> messages;
    int result_code = 0;
    int errors = 0;
    Interpreter::GCodeSettings settings;
    Interpreter::TrackPath points;
    double rapid = 0, cutting = 0;
    Interpreter::Coords box_min, box_max;
    bool box_empty = true;

    // Messages of level 2 as "line: text".
    std::vector<std::string> errors_text() const;
    // Every message as "level line: text".
    std::vector<std::string> all_messages() const;
    // Calls without set_end_programm, for short expectations.
    std::vector<std::string> moves() const;
    // Calls without set_end_programm and set_feed_rate: the moves alone.
    std::vector<std::string> motions() const;
};

// Runs the program on a fresh environment (or the one given).
RunResult run_program(const std::string& text, Interpreter::EnvironmentSimple* env = nullptr, int cancel_after = -1,
                      const Interpreter::InterpreterOptions& options = Interpreter::InterpreterOptions());
// The same with the classic reading, where O-word keywords do not steer.
RunResult run_classic(const std::string& text);

} // namespace testing_support
