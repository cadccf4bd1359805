/*
 * Runs one program check for brelvo-check and reports it as text or as a JSON object. check
 * refuses non-regular files, compiles a GCMC program to G-code when that support is built in, then
 * drives GCodeInterpreter into either a drawing executor (with statistics) or a plain checker,
 * optionally wrapped by a tracer that prints each call. All messages go through one ReportLogger,
 * whose error count before and after the run gives the errors of this program alone. CheckProgram
 * then turns the logger's messages, the exit status and any statistics into the JSON report when
 * that format is chosen.
 */
#include "checkfile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unistd.h>

#include "consolelogger.h"
#ifdef BRELVO_CHECK_GCMC
#include "gcmcconversion.h"
#endif
#include "interpreter/environmentsimple.h"
#include "interpreter/executorview.h"
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/jobsummary.h"
#include "interpreter/messages.h"
#include "interruption.h"
#include "programsource/programfile.h"
#include "programsource/textencoding.h"
#include "reportlogger.h"
#include "traceexecutor.h"

using namespace Interpreter;
using nlohmann::json;

namespace {

// Keeps what follows the last slash: "a/b.ngc" gives "b.ngc", and a path without a slash comes
// back whole.
std::string file_name_of(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Prints the bounding box, the rapid and cutting lengths, the point count and the machining time,
// one per line, labels passed through tr.
void print_statistics(const ExecutorView& view, FILE* out)
{
    const Coords& lo = view.box_min();
    const Coords& hi = view.box_max();
    const struct {
        const char* label;
        double value;
    } rows[] = {
        {"X Min: ", lo.x},
        {"X Max: ", hi.x},
        {"Y Min: ", lo.y},
        {"Y Max: ", hi.y},
        {"Z Min: ", lo.z},
        {"Z Max: ", hi.z},
        {"Traverce: ", view.rapid_length()},
        {"Path: ", view.cutting_length()},
    };
    // %g drops trailing zeros, so 12.5 prints as "12.5 mm." rather than with fixed decimals.
    for (const auto& row : rows)
        fprintf(out, "%s%g mm.\n", tr(row.label), row.value);
    fprintf(out, "Points: %d\n", static_cast<int>(view.track_points().size()));
    fprintf(out, "%s%s\n", tr("Time: "), format_duration(view.machining_seconds()).c_str());
}

// Builds the statistics object; the box is null for a path with no points and the feed is null
// when every point is rapid.
json statistics_json(const ExecutorView& view)
{
    const TrackPath& points = view.track_points();
    bool fed = false;
    int32_t slowest = INT32_MAX, fastest = INT32_MIN;
    for (const TrackPoint& point : points) {
        // Rapid points are left out, so a path with speeds 200 (rapid), 100 and 300 reports a feed
        // from 100 to 300.
        if (point.rapid)
            continue;
        fed = true;
        slowest = std::min(slowest, point.speed);
        fastest = std::max(fastest, point.speed);
    }
    const json feed = fed ? json{{"min", slowest}, {"max", fastest}} : json(nullptr);
    const auto xyz = [](const Coords& c) { return json{{"x", c.x}, {"y", c.y}, {"z", c.z}}; };
    json box = nullptr;
    // Without points the view's box holds no measured extent, so it is reported as null.
    if (!points.empty())
        box = {{"min", xyz(view.box_min())}, {"max", xyz(view.box_max())}};
    return {{"box", box},
            {"lengths", {{"rapid", view.rapid_length()}, {"cutting", view.cutting_length()}}},
            {"points", points.size()},
            {"time", view.machining_seconds()},
            {"feed", feed}};
}

// Maps a log level to the report's three level names; every level other than the warning and the
// two error levels reads as "info".
const char* level_name(int level)
{
    switch (level) {
    case LOG_WARNING:
        return "warning";
    case LOG_ERROR:
    case LOG_SUMMARY_ERROR:
        return "error";
    default:
        return "info";
    }
}

// Fills the JSON report from everything the logger kept, plus the exit status already stored in
// outcome.
void fill_report(CheckOutcome& outcome, const std::string& file, const ReportLogger& logger)
{
    json messages = json::array();
    for (const LoggedMessage& m : logger.messages()) {
        // Messages with no line (-1 or 0) get null line and column; a known line always gets
        // column 1.
        const bool has_line = m.line > 0;
        messages.push_back({{"level", level_name(m.level)},
                            {"line", has_line ? json(m.line) : json(nullptr)},
                            {"column", has_line ? json(1) : json(nullptr)},
                            {"text", m.text},
                            {"code", m.code.empty() ? json(nullptr) : json(m.code)}});
    }
    // The path is passed through ValidUtf8 before it is stored, as nlohmann::json throws when
    // dumping a string that is not valid UTF-8.
    outcome.report["file"] = ValidUtf8(file);
    outcome.report["exit"] = outcome.exit;
    outcome.report["counts"] = {{"errors", logger.errors()}, {"warnings", logger.warnings()}};
    outcome.report["messages"] = std::move(messages);
}

// Says why the program file cannot be read.
void log_refusal(const std::string& path, FileReadStatus status, ILogger& logger)
{
    // snprintf cuts the message at MESSAGE_BUFFER_SIZE, so a very long path is truncated rather
    // than overflowing.
    char buffer[MESSAGE_BUFFER_SIZE];
    snprintf(buffer, sizeof buffer, tr("Can not open file: %s ..."), path.c_str());
    logger.log_message(LOG_ERROR, -1, (std::string(buffer) + " " + tr(FileReadReason(status))).c_str());
}

// Reads standard input whole; on failure logs why and returns false.
bool read_standard_input(std::string& bytes, ILogger& logger)
{
    // Standard input cannot be probed or reread, so it is read whole here; a too-large input gets
    // its own message.
    const FileReadStatus status = ReadDescriptor(STDIN_FILENO, bytes);
    if (status == FileReadStatus::Ok)
        return true;
    logger.log_message(LOG_ERROR, -1,
                       status == FileReadStatus::TooLarge ? tr("Standard input holds more than 2 GB")
                                                          : tr("Can not read standard input"));
    return false;
}

// The check without the JSON report; exit is its status.
int check(const std::string& file, const CheckSettings& settings, FILE* out, ReportLogger& logger, json& stats)
{
    // Returns 0, EXIT_ERRORS or EXIT_USAGE, and leaves stats empty unless statistics are asked for
    // in the JSON format.
    const bool text = settings.format == OutputFormat::Text;
    const bool from_stdin = file == "-";
    // Relative names are made absolute from the working directory; "-" stays as it is.
    std::string path = from_stdin ? std::string("-") : AbsolutePath(file);
    int compiler_errors = 0;
    // A folder, a FIFO or a device is refused for what it is before any
    // step reads it (a missing file is left to each step's own message).
    if (!from_stdin) {
        const FileReadStatus kind = ProbeRegularFile(path.c_str());
        // Only a path that exists and is not a regular file is refused here.
        if (kind != FileReadStatus::Ok && kind != FileReadStatus::NotFound) {
            log_refusal(path, kind, logger);
            return EXIT_USAGE;
        }
    }
#ifdef BRELVO_CHECK_GCMC
    // A compiled GCMC program replaces path with the generated G-code, so the rest of the run
    // reads that file.
    if (!from_stdin && IsGcmcFile(path)) {
        // One compiler run at a time: it shares the preferences and the
        // private temporary folder.
        static std::mutex one_at_a_time;
        // The mutex is static, so parallel jobs in one process wait for each other here.
        std::lock_guard<std::mutex> lock(one_at_a_time);
        GcmcConversion conversion(settings.compiler ? settings.compiler : "", logger, out, settings.gcmc_timeout);
        const GcmcConversionResult converted = conversion.Convert(path);
        // A compiler that cannot run is a usage failure; compiler errors end the check before any
        // interpretation.
        if (converted.status == GcmcConversionResult::kCannotRun)
            return EXIT_USAGE;
        if (converted.status == GcmcConversionResult::kCompilerErrors)
            return EXIT_ERRORS;
        // Errors the compiler reported but still produced G-code for are kept to decide the exit
        // status at the end.
        compiler_errors = converted.errors;
        path = converted.gcodePath;
    }
#endif

    EnvironmentSimple env;
    env.add_tool_diameter(6.0);
    // The drawing executor takes its default feed and traverse speeds from the environment built
    // just above.
    ExecutorView view(&logger, env.get_feed_speed(), env.get_traverse_speed());
    ExecutorLogWnd checker(&logger);
    // The plain checker runs with logging and timing off.
    checker.set_logging(false);
    checker.set_timing(false); // a plain check reports no time
    const bool collect = settings.stats;
    // With statistics the drawing executor does the work; otherwise the lighter checker does, and
    // the drawing executor stays unused.
    ExecutorLog& executor = collect ? static_cast<ExecutorLog&>(view) : static_cast<ExecutorLog&>(checker);
    // Nobody reads the rest once the output fails, nor once the checker is
    // asked to end: stop the run.
    executor.set_cancel_test([out] { return ferror(out) != 0 || ferror(stdout) != 0 || CaughtSignal() != 0; });
    std::unique_ptr<TraceExecutor> tracer;
    if (settings.trace)
        tracer.reset(new TraceExecutor(executor, out));
    // The tracer forwards each call to executor, so the interpreter talks to the tracer when
    // tracing and to executor directly otherwise.
    IExecutor* used = tracer ? static_cast<IExecutor*>(tracer.get()) : &executor;

    // The summary counts the checker's errors, not the compiler's.
    const int errors_before = logger.get_error_count();
    GCodeInterpreter interp(&env, used, &logger);
    interp.set_options(settings.options);
    // A file is read a piece at a time as the run goes; standard input is
    // read whole first.
    if (from_stdin) {
        std::string bytes;
        if (!read_standard_input(bytes, logger))
            return EXIT_USAGE;
        // The bytes are moved into the interpreter, which reads from them instead of a file.
        interp.open_bytes(path.c_str(), std::move(bytes));
    } else if (!interp.open_file(path.c_str())) {
        log_refusal(path, interp.file_status(), logger);
        return EXIT_USAGE;
    }
    // Only the text format gets the start line, naming "-" or the file's last path component.
    if (text)
        logger.log_message(LOG_INFO, -1, job_start_line(from_stdin ? "-" : file_name_of(path), collect).c_str());

    interp.execute_file();
    // Interrupted: the caller ends by the signal, with no summary.
    if (CaughtSignal() != 0)
        return EXIT_USAGE;

    // Errors logged during this run only.
    const int errors = logger.get_error_count() - errors_before;
    // A drawing that reached its limit of points ended with an error, it
    // was not aborted.
    const int result = executor.ended_run() ? RESULT_OK : interp.result_code();
    if (text) {
        const SummaryLine summary = collect ? draw_summary(result, errors) : check_summary(result, errors);
        ConsoleLogger(out).log_message(summary.level, -1, summary.text.c_str());
        if (collect)
            print_statistics(view, out);
    }
    if (settings.format == OutputFormat::Json && collect)
        stats = statistics_json(view);
    // Any checker or compiler error gives EXIT_ERRORS; the summary result code does not affect the
    // exit status.
    return errors > 0 || compiler_errors > 0 ? EXIT_ERRORS : 0;
}

} // namespace

// Runs the check and, in the JSON format, turns its logger and statistics into outcome.report;
// other formats have already written their output to out.
CheckOutcome CheckProgram(const std::string& file, const CheckSettings& settings, FILE* out)
{
    ReportLogger logger(settings.format, out, file);
    CheckOutcome outcome;
    json stats;
    outcome.exit = check(file, settings, out, logger, stats);
    if (settings.format == OutputFormat::Json) {
        fill_report(outcome, file, logger);
        // stats is still null unless statistics were collected in the JSON format, so the key
        // appears only then.
        if (!stats.is_null())
            outcome.report["stats"] = std::move(stats);
    }
    return outcome;
}

// Reports a single error for something that is not checked as a program, always with EXIT_USAGE,
// and builds the JSON report when that format is chosen.
CheckOutcome ReportUnreadable(const std::string& file, const std::string& text, OutputFormat format, FILE* out)
{
    ReportLogger logger(format, out, file);
    logger.log_message(LOG_ERROR, -1, text.c_str());
    CheckOutcome outcome;
    outcome.exit = EXIT_USAGE;
    if (format == OutputFormat::Json)
        fill_report(outcome, file, logger);
    return outcome;
}
