// brelvo-check: checks a G-code program from the command line, printing what
// the editor's output pane would show. A GCMC program (.gcmc) is first
// converted by the GCMC compiler as the editor's Convert does.
//
//   brelvo-check [--gcmc COMPILER] [--gcmc-timeout SECONDS] [--trace] [--stats] [--classic]
//                [-I DIR]... [--loop-limit N] [--line-limit N] [--] FILE
//   brelvo-check --help | --version
//
// FILE "-" reads the program from standard input. Exit status: 0 no error,
// 1 errors were found (by the compiler or the checker), 2 the file cannot be
// opened or read, the output cannot be written, the command line is wrong or
// the compiler cannot be found or started.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>

#include "brelvoversion.h"
#include "checkoptions.h"
#include "consolelogger.h"
#ifdef BRELVO_CHECK_GCMC
#include <wx/init.h>

#include "gcmcconversion.h"
#endif
#include "environmentsimple.h"
#include "executorview.h"
#include "gcodeinterpreter.h"
#include "interruption.h"
#include "jobsummary.h"
#include "messages.h"
#include "programfile.h"
#include "traceexecutor.h"

using namespace Interpreter;

namespace {

constexpr int EXIT_ERRORS = 1;
constexpr int EXIT_USAGE = 2;

void print_usage(FILE* out) {
    fputs("usage: brelvo-check [--gcmc COMPILER] [--gcmc-timeout SECONDS] [--trace] [--stats] [--classic]\n"
          "                    [-I DIR]... [--loop-limit N] [--line-limit N] [--] FILE\n"
          "       brelvo-check --help | --version\n"
          "Checks a G-code program and prints its errors and warnings.\n"
          "  --gcmc COMPILER  the GCMC compiler for a .gcmc FILE\n"
          "  --gcmc-timeout SECONDS  stop the compiler after this long, an error\n"
          "             (default 60, 0 = no limit)\n"
          "  --trace    print every machine action as it happens\n"
          "  --stats    collect the tool path and print its statistics and\n"
          "             the estimated machining time\n"
          "  --classic  O-word keywords (sub, call, while, if, ...) do not steer the program\n"
          "  -I DIR     look for called subroutine files (name.ngc) in DIR too\n"
          "  --loop-limit N  stop after N loop iterations (default 10000000)\n"
          "  --line-limit N  stop after N lines executed (default 15000000)\n"
          "  --help     print this help and exit\n"
          "  --version  print the version and exit\n"
          "  --         the next argument is the FILE, even if it starts with -\n"
          "  FILE       the program; - reads it from standard input\n"
          "Exit status: 0 no error, 1 errors found, 2 bad usage, unreadable file or\n"
          "failed output.\n",
          out);
}

int usage() {
    print_usage(stderr);
    return EXIT_USAGE;
}

std::string file_name_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void print_line(int level, const char* text) { ConsoleLogger(stdout).log_message(level, -1, text); }

void print_summary(const SummaryLine& line) { print_line(line.level, line.text.c_str()); }

void print_statistics(const ExecutorView& view) {
    const Coords& lo = view.box_min();
    const Coords& hi = view.box_max();
    const struct {
        const char* label;
        double value;
    } rows[] = {
        {"X Min: ", lo.x},      {"X Max: ", hi.x},
        {"Y Min: ", lo.y},      {"Y Max: ", hi.y},
        {"Z Min: ", lo.z},      {"Z Max: ", hi.z},
        {"Traverce: ", view.rapid_length()},
        {"Path: ", view.cutting_length()},
    };
    for (const auto& row : rows)
        printf("%s%g mm.\n", tr(row.label), row.value);
    printf("Points: %d\n", static_cast<int>(view.track_points().size()));
    printf("%s%s\n", tr("Time: "), format_duration(view.machining_seconds()).c_str());
}

// Says why the program file cannot be read.
void print_refusal(const std::string& path, FileReadStatus status, ConsoleLogger& logger) {
    char buffer[MESSAGE_BUFFER_SIZE];
    snprintf(buffer, sizeof buffer, tr("Can not open file: %s ..."), path.c_str());
    logger.log_message(LOG_ERROR, -1, (std::string(buffer) + " " + tr(FileReadReason(status))).c_str());
}

// Reads standard input whole; on failure prints why and returns false.
bool read_standard_input(std::string& bytes, ConsoleLogger& logger) {
    const FileReadStatus status = ReadDescriptor(STDIN_FILENO, bytes);
    if (status == FileReadStatus::Ok)
        return true;
    logger.log_message(LOG_ERROR, -1,
                       status == FileReadStatus::TooLarge ? tr("Standard input holds more than 2 GB")
                                                          : tr("Can not read standard input"));
    return false;
}

// The output could not be written (a full disk, a closed pipe).
bool output_failed() { return ferror(stdout) != 0; }

// The whole check; main adds the answer to a lack of memory.
int run(int argc, char** argv) {
    CheckOptions parsed;
    switch (ParseCheckArguments(argc, argv, parsed)) {
    case CheckCommand::Help:
        return print_usage(stdout), 0;
    case CheckCommand::Version:
        return printf("brelvo-check %s\n", BRELVO_VERSION_TEXT), 0;
    case CheckCommand::Usage:
        if (!parsed.problem.empty())
            fprintf(stderr, "brelvo-check: %s\n", parsed.problem.c_str());
        return usage();
    case CheckCommand::Run:
        break;
    }
    const bool trace = parsed.trace, stats = parsed.stats;
    const InterpreterOptions& options = parsed.interpreter;
    const char* file = parsed.file.c_str();
    const char* compiler = parsed.compiler_given ? parsed.compiler.c_str() : nullptr;
    // A closed pipe is a write error like any other, not a silent death.
    signal(SIGPIPE, SIG_IGN);
    InstallInterruptionHandlers();

    static char out_buffer[1 << 16];
    setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);

    const bool from_stdin = strcmp(file, "-") == 0;
    std::string path = from_stdin ? std::string("-") : AbsolutePath(file);
    int compiler_errors = 0;
    // A folder, a FIFO or a device is refused for what it is before any
    // step reads it (a missing file is left to each step's own message).
    if (!from_stdin) {
        const FileReadStatus kind = ProbeRegularFile(path.c_str());
        if (kind != FileReadStatus::Ok && kind != FileReadStatus::NotFound) {
            ConsoleLogger refusal(stdout);
            print_refusal(path, kind, refusal);
            fflush(stdout);
            return EXIT_USAGE;
        }
    }
#ifdef BRELVO_CHECK_GCMC
    wxInitializer wx_base;
    if (!from_stdin && IsGcmcFile(path)) {
        GcmcConversion conversion(compiler ? compiler : "", stdout, parsed.gcmc_timeout);
        const GcmcConversionResult converted = conversion.Convert(path);
        fflush(stdout);
        EndIfInterrupted();
        if (converted.status == GcmcConversionResult::kCannotRun)
            return EXIT_USAGE;
        if (converted.status == GcmcConversionResult::kCompilerErrors)
            return EXIT_ERRORS;
        compiler_errors = converted.errors;
        path = converted.gcodePath;
    }
#else
    if (compiler) {
        fputs("brelvo-check: built without GCMC support\n", stderr);
        return EXIT_USAGE;
    }
#endif

    EnvironmentSimple env;
    env.add_tool_diameter(6.0);
    ConsoleLogger logger(stdout);
    ExecutorView view(&logger, env.get_feed_speed(), env.get_traverse_speed());
    ExecutorLogWnd check(&logger);
    check.set_logging(false);
    check.set_timing(false);  // a plain check reports no time
    ExecutorLog& executor = stats ? static_cast<ExecutorLog&>(view) : static_cast<ExecutorLog&>(check);
    // Nobody reads the rest once the output fails, nor once the checker is
    // asked to end: stop the run.
    executor.set_cancel_test([] { return output_failed() || CaughtSignal() != 0; });
    std::unique_ptr<TraceExecutor> tracer;
    if (trace)
        tracer.reset(new TraceExecutor(executor, stdout));
    IExecutor* used = tracer ? static_cast<IExecutor*>(tracer.get()) : &executor;

    GCodeInterpreter interp(&env, used, &logger);
    interp.set_options(options);
    // A file is read a piece at a time as the run goes; standard input is
    // read whole first.
    bool opened = false;
    if (from_stdin) {
        std::string bytes;
        opened = read_standard_input(bytes, logger);
        if (opened)
            interp.open_bytes(path.c_str(), std::move(bytes));
    } else {
        opened = interp.open_file(path.c_str());
        if (!opened)
            print_refusal(path, interp.file_status(), logger);
    }
    if (!opened) {
        fflush(stdout);
        return EXIT_USAGE;
    }
    logger.log_message(LOG_INFO, -1, job_start_line(from_stdin ? "-" : file_name_of(path), stats).c_str());

    interp.execute_file();
    EndIfInterrupted();

    const int errors = logger.get_error_count();
    // A drawing that reached its limit of points ended with an error, it
    // was not aborted.
    const int result = executor.ended_run() ? RESULT_OK : interp.result_code();
    if (stats) {
        print_summary(draw_summary(result, errors));
        print_statistics(view);
    } else {
        print_summary(check_summary(result, errors));
    }
    if (fflush(stdout) != 0 || output_failed())
        return EXIT_USAGE;
    return errors > 0 || compiler_errors > 0 ? EXIT_ERRORS : 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        // Whatever the program or the file asked for, the answer is a
        // message and the exit status of a file that cannot be checked.
        fflush(stdout);
        ConsoleLogger(stdout).log_message(LOG_ERROR, -1, tr("Not enough memory to check the program"));
        fflush(stdout);
        return EXIT_USAGE;
    }
}
