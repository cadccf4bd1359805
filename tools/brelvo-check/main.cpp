// brelvo-check: checks a G-code program from the command line, printing what
// the editor's output pane would show. A GCMC program (.gcmc) is first
// converted by the GCMC compiler as the editor's Convert does.
//
//   brelvo-check [--gcmc COMPILER] [--gcmc-timeout SECONDS] [--trace] [--stats] [--classic] [-I DIR]... [--loop-limit N] [--] FILE
//   brelvo-check --help | --version
//
// FILE "-" reads the program from standard input. Exit status: 0 no error,
// 1 errors were found (by the compiler or the checker), 2 the file cannot be
// opened or read, the output cannot be written, the command line is wrong or
// the compiler cannot be found or started.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "brelvoversion.h"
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
    fputs("usage: brelvo-check [--gcmc COMPILER] [--gcmc-timeout SECONDS] [--trace] [--stats] [--classic] [-I DIR]... [--loop-limit N]\n"
          "                    [--] FILE\n"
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

std::string absolute_path(const std::string& path) {
    if (!path.empty() && path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd))
        return path;
    return std::string(cwd) + "/" + path;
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

// Reads the program's bytes; on failure prints why and returns false.
bool read_program(const std::string& file, const std::string& path, std::string& bytes, ConsoleLogger& logger) {
    if (file == "-") {
        if (ReadDescriptor(STDIN_FILENO, bytes))
            return true;
        logger.log_message(LOG_ERROR, -1, tr("Can not read standard input"));
        return false;
    }
    const FileReadStatus status = ReadRegularFile(path.c_str(), bytes);
    if (status == FileReadStatus::Ok)
        return true;
    char buffer[MESSAGE_BUFFER_SIZE];
    snprintf(buffer, sizeof buffer, tr("Can not open file: %s ..."), path.c_str());
    logger.log_message(LOG_ERROR, -1, (std::string(buffer) + " " + tr(FileReadReason(status))).c_str());
    return false;
}

// The output could not be written (a full disk, a closed pipe).
bool output_failed() { return ferror(stdout) != 0; }

} // namespace

int main(int argc, char** argv) {
    bool trace = false, stats = false, options_end = false;
    InterpreterOptions options;
    const char* file = nullptr;
    const char* compiler = nullptr;
    int gcmc_timeout = 60;
    for (int i = 1; i < argc; ++i) {
        const bool option = !options_end && argv[i][0] == '-' && argv[i][1] != '\0';
        if (option && strcmp(argv[i], "--") == 0)
            options_end = true;
        else if (option && strcmp(argv[i], "--gcmc") == 0 && i + 1 < argc)
            compiler = argv[++i];
        else if (option && strcmp(argv[i], "--gcmc-timeout") == 0 && i + 1 < argc) {
            char* end = nullptr;
            errno = 0;
            const long seconds = strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || errno != 0 || seconds < 0 || seconds > INT_MAX)
                return usage();
            gcmc_timeout = static_cast<int>(seconds);
        }
        else if (option && strcmp(argv[i], "--trace") == 0)
            trace = true;
        else if (option && strcmp(argv[i], "--classic") == 0)
            options.oword_flow = false;
        else if (option && strcmp(argv[i], "-I") == 0 && i + 1 < argc)
            options.subroutine_folders.push_back(absolute_path(argv[++i]));
        else if (option && strncmp(argv[i], "-I", 2) == 0 && argv[i][2] != '\0')
            options.subroutine_folders.push_back(absolute_path(argv[i] + 2));
        else if (option && strcmp(argv[i], "--loop-limit") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long long limit = strtoll(argv[++i], &end, 10);
            if (!end || *end != '\0' || limit < 0)
                return usage();
            options.loop_limit = limit;
        }
        else if (option && strcmp(argv[i], "--stats") == 0)
            stats = true;
        else if (option && (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0))
            return print_usage(stdout), 0;
        else if (option && strcmp(argv[i], "--version") == 0)
            return printf("brelvo-check %s\n", BRELVO_VERSION_TEXT), 0;
        else if (option)
            return usage();
        else if (file)
            return usage();
        else
            file = argv[i];
    }
    if (!file)
        return usage();
    // A closed pipe is a write error like any other, not a silent death.
    signal(SIGPIPE, SIG_IGN);
    InstallInterruptionHandlers();

    static char out_buffer[1 << 16];
    setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);

    const bool from_stdin = strcmp(file, "-") == 0;
    std::string path = from_stdin ? std::string("-") : absolute_path(file);
    int compiler_errors = 0;
#ifdef BRELVO_CHECK_GCMC
    wxInitializer wx_base;
    if (!from_stdin && IsGcmcFile(path)) {
        GcmcConversion conversion(compiler ? compiler : "", stdout, gcmc_timeout);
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
    ExecutorLog& executor = stats ? static_cast<ExecutorLog&>(view) : static_cast<ExecutorLog&>(check);
    // Nobody reads the rest once the output fails, nor once the checker is
    // asked to end: stop the run.
    executor.set_cancel_test([] { return output_failed() || CaughtSignal() != 0; });
    std::unique_ptr<TraceExecutor> tracer;
    if (trace)
        tracer.reset(new TraceExecutor(executor, stdout));
    IExecutor* used = tracer ? static_cast<IExecutor*>(tracer.get()) : &executor;

    std::string bytes;
    if (!read_program(from_stdin ? "-" : path, path, bytes, logger)) {
        fflush(stdout);
        return EXIT_USAGE;
    }
    GCodeInterpreter interp(&env, used, &logger);
    interp.set_options(options);
    interp.open_bytes(path.c_str(), std::move(bytes));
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
