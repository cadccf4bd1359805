/*
 * Runs a program text through the interpreter and collects what happened into a RunResult. The
 * text is written to a temporary file, and GCodeInterpreter is driven with a RecordingLogger and a
 * RecordingExecutor. The executor turns each executor call into a "line: operation(args)" string.
 * For line numbers, feed, spindle speed, straight moves and arcs it also passes the call on to
 * ExecutorView, so the track, lengths and bounding box still build. RunResult's filters then
 * narrow calls and messages to what a test compares. TempProgram unlinks its file in its
 * destructor, so the file lives only while run_program runs.
 */
#include "program_runner.h"

#include <cstring>
#include <stdexcept>
#include <unistd.h>

#include "interpreter/tracenumber.h"

using namespace Interpreter;

namespace testing_support {

namespace {
// Every number in a recorded string goes through trace_number, so the numbers in expected strings
// must be written in its format.
std::string num(double v)
{
    return trace_number(v);
}
} // namespace

std::string format_coords(const Coords& c)
{
    std::string s;
    // Joins the six components, indices 0 to 5, with ", "; the empty prefix for i == 0 keeps a
    // separator from coming before the first one.
    for (int i = 0; i < 6; ++i)
        s += (i ? ", " : "") + num(c[i]);
    return s;
}

void RecordingExecutor::record(const std::string& s)
{
    // The prefix is the line number the base executor reports at the moment of the call, so each
    // entry shows the program line that caused it.
    calls.push_back(std::to_string(current_line()) + ": " + s);
}

void RecordingExecutor::set_line_number(int line)
{
    // Line changes are counted, not recorded, which keeps call lists short; passing the call on
    // keeps current_line() right for the records that follow.
    ++line_number_calls;
    ExecutorView::set_line_number(line);
}
void RecordingExecutor::set_feed_rate(double feed)
{
    record("set_feed_rate(" + num(feed) + ")");
    ExecutorView::set_feed_rate(feed);
}
void RecordingExecutor::set_spindle_speed(double speed)
{
    record("set_spindle_speed(" + num(speed) + ")");
    ExecutorView::set_spindle_speed(speed);
}
void RecordingExecutor::set_css_spindle_mode(const double& d, const double& s)
{
    // This call and the tool change, M-code, program end, dwell and probe calls below are only
    // recorded, not passed to ExecutorView, so they leave the track and lengths unchanged.
    record("set_css_spindle_mode(" + num(d) + ", " + num(s) + ")");
}
void RecordingExecutor::set_regular_spindlemode()
{
    record("set_regular_spindlemode()");
}
void RecordingExecutor::set_tool_change(int tool)
{
    record("set_tool_change(" + std::to_string(tool) + ")");
}
void RecordingExecutor::straight_feed(const Coords& t)
{
    record("straight_feed(" + format_coords(t) + ")");
    ExecutorView::straight_feed(t);
}
void RecordingExecutor::straight_traverce(const Coords& t)
{
    record("straight_traverce(" + format_coords(t) + ")");
    ExecutorView::straight_traverce(t);
}
void RecordingExecutor::arc_feed(const GCodeSettings& settings, const double& first_end, const double& second_end,
                                 const double& first_axis, const double& second_axis, int rotation,
                                 const double& axis_end_point, const double& a, const double& b, const double& c)
{
    record("arc_feed(" + num(first_end) + ", " + num(second_end) + ", " + num(first_axis) + ", " + num(second_axis) +
           ", " + std::to_string(rotation) + ", " + num(axis_end_point) + ", " + num(a) + ", " + num(b) + ", " +
           num(c) + ")");
    // Passed on so the arc's path counts in the track points, the cutting length and the box.
    ExecutorView::arc_feed(settings, first_end, second_end, first_axis, second_axis, rotation, axis_end_point, a, b, c);
}
void RecordingExecutor::run_mcode(int m)
{
    record("run_mcode(" + std::to_string(m) + ")");
}
void RecordingExecutor::set_end_programm()
{
    record("set_end_programm()");
}
void RecordingExecutor::set_dwell(int ms)
{
    record("set_dwell(" + std::to_string(ms) + ")");
}
void RecordingExecutor::process_probe(const Coords& t)
{
    record("process_probe(" + format_coords(t) + ")");
}

TempProgram::TempProgram(const std::string& text, const char* suffix)
{
    // mkstemps replaces the six X's and keeps the suffix, whose length it is told. It writes the
    // chosen name into the buffer, hence the mutable, NUL-terminated copy.
    std::string templ = "/tmp/brelvo_test_XXXXXX";
    templ += suffix;
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    int fd = mkstemps(name.data(), static_cast<int>(strlen(suffix)));
    if (fd < 0)
        throw std::runtime_error("cannot create a temporary file");
    // A short write is treated like a failed one; the descriptor is closed before throwing.
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        close(fd);
        throw std::runtime_error("cannot write a temporary file");
    }
    close(fd);
    // path_ is set only once the file is fully written, so the destructor unlinks only a file that
    // was complete.
    path_ = name.data();
}

TempProgram::~TempProgram()
{
    // The result of unlink is ignored.
    unlink(path_.c_str());
}

std::vector<std::string> RunResult::errors_text() const
{
    std::vector<std::string> out;
    // Only messages at LOG_ERROR level are kept; the line number is prefixed for comparison.
    for (const auto& m : messages)
        if (m.level == LOG_ERROR)
            out.push_back(std::to_string(m.line) + ": " + m.text);
    return out;
}

std::vector<std::string> RunResult::all_messages() const
{
    std::vector<std::string> out;
    for (const auto& m : messages)
        out.push_back(std::to_string(m.level) + " " + std::to_string(m.line) + ": " + m.text);
    return out;
}

std::vector<std::string> RunResult::moves() const
{
    std::vector<std::string> out;
    // Matching is by substring, so any call whose text contains the name is dropped.
    for (const auto& c : calls)
        if (c.find("set_end_programm") == std::string::npos)
            out.push_back(c);
    return out;
}

std::vector<std::string> RunResult::motions() const
{
    std::vector<std::string> out;
    // Built on moves(), so both filters apply.
    for (const auto& c : moves())
        if (c.find("set_feed_rate") == std::string::npos)
            out.push_back(c);
    return out;
}

RunResult run_classic(const std::string& text)
{
    // Classic reading turns oword_flow off. The null environment makes run_program use a fresh
    // one, and -1 means the run is never cancelled.
    InterpreterOptions classic;
    classic.oword_flow = false;
    return run_program(text, nullptr, -1, classic);
}

RunResult run_program(const std::string& text, EnvironmentSimple* env, int cancel_after,
                      const InterpreterOptions& options)
{
    // The local environment and its 6.0 tool diameter are always built, but they are used only
    // when no environment is passed in.
    EnvironmentSimple local_env;
    local_env.add_tool_diameter(6.0);
    if (!env)
        env = &local_env;
    // The file exists until this function returns, which covers both open and execution.
    TempProgram program(text);
    RecordingLogger logger;
    RecordingExecutor executor(&logger);
    executor.cancel_after = cancel_after;
    GCodeInterpreter interp(env, &executor, &logger);
    interp.set_options(options);
    RunResult r;
    // If opening fails, only result_code is filled; calls, messages and the track stay empty.
    if (!interp.open_file(program.path().c_str())) {
        r.result_code = interp.result_code();
        return r;
    }
    interp.execute_file();
    // Everything is copied after execute_file returns, so it reflects the finished or cancelled
    // run.
    r.calls = executor.calls;
    r.messages = logger.messages;
    r.result_code = interp.result_code();
    r.errors = logger.errors;
    r.settings = interp.settings();
    r.points = executor.track_points();
    r.rapid = executor.rapid_length();
    r.cutting = executor.cutting_length();
    r.box_min = executor.box_min();
    r.box_max = executor.box_max();
    r.box_empty = executor.box_empty();
    return r;
}

} // namespace testing_support
