// brelvo-check: checks G-code programs from the command line, printing what
// the editor's output pane would show (or compiler-style diagnostics, or
// one JSON document). A GCMC program (.gcmc) is first converted by the GCMC
// compiler as the editor's Convert does. Several files (and the programs
// of folders) are checked in parallel, their output grouped per file in
// the order given.
//
//   brelvo-check [OPTION]... [--] FILE...
//   brelvo-check --help | --version
//
// FILE "-" reads the program from standard input. Exit status, the worst of
// all the files: 0 no error, 1 errors were found (by the compiler or the
// checker), 2 a file cannot be opened or read, the output cannot be
// written, the command line is wrong or the compiler cannot be found or
// started.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "brelvoversion.h"
#include "checkfile.h"
#include "checkoptions.h"
#include "consolelogger.h"
#include "filelist.h"
#ifdef BRELVO_CHECK_GCMC
#include <wx/init.h>

#include "checkprefs.h"
#endif
#include "interpreter/messages.h"
#include "interruption.h"

using namespace Interpreter;

namespace {

void print_usage(FILE* out)
{
    fputs("usage: brelvo-check [OPTION]... [--] FILE...\n"
          "       brelvo-check --help | --version\n"
          "Checks G-code programs and prints their errors and warnings. A folder is\n"
          "searched, at any depth, for .ngc, .nc, .cnc and .tap programs (and .gcmc\n"
          "ones when built with GCMC support); the files are checked in parallel and\n"
          "their output is grouped per file in the order given.\n"
          "  --format FORMAT  text (what the editor's output pane shows, the default),\n"
          "             gcc (FILE:LINE:COLUMN: error|warning: MESSAGE) or json (one\n"
          "             document: each file with its counts and messages, and with\n"
          "             --stats the box, lengths, time and feed range)\n"
          "  -j, --jobs N  check N files at a time (default: the number of cores)\n"
          "  --gcmc COMPILER  the GCMC compiler for a .gcmc FILE\n"
          "  --gcmc-timeout SECONDS  stop the compiler after this long, an error\n"
          "             (default 60, 0 = no limit)\n"
          "  --trace    print every machine action as it happens (text only)\n"
          "  --stats    collect the tool path and print its statistics and\n"
          "             the estimated machining time\n"
          "  --classic  O-word keywords (sub, call, while, if, ...) do not steer the program\n"
          "  -I DIR     look for called subroutine files (name.ngc) in DIR too\n"
          "  --loop-limit N  stop after N loop iterations (default 10000000)\n"
          "  --line-limit N  stop after N lines executed (default 15000000)\n"
          "Safety checks (warnings unless set otherwise):\n"
          "  --safety RULE=LEVEL  RULE rapid (a rapid below the safe height), spindle\n"
          "             (cutting with the spindle off, a tool change while it turns),\n"
          "             travel (moves beyond the machine's travel), end (a program\n"
          "             ending with the spindle on or below the safe height) or all;\n"
          "             LEVEL off, warning or error\n"
          "  --safe-height Z  the Z of the work coordinates (mm) rapids keep above\n"
          "             (default 0)\n"
          "  --travel AXIS=MIN:MAX  the machine's travel in X, Y or Z (machine\n"
          "             coordinates, mm; an empty side has no limit; default none)\n"
          "  --no-preferences  use the built-in settings, not the user's preferences\n"
          "             (by default the editor's preferences set the dialect, the\n"
          "             folders, the limits and the safety checks; the options above\n"
          "             override them)\n"
          "  --help     print this help and exit\n"
          "  --version  print the version and exit\n"
          "  --         the next arguments are FILEs, even if they start with -\n"
          "  FILE       a program or a folder; - reads a program from standard input\n"
          "Exit status, the worst of all files: 0 no error, 1 errors found, 2 bad\n"
          "usage, unreadable file or failed output.\n",
          out);
}

int usage()
{
    print_usage(stderr);
    return EXIT_USAGE;
}

// One program to check, or a folder's problem to report.
struct Entry {
    std::string file;
    std::string problem;
};

std::vector<Entry> list_programs(const std::vector<std::string>& given, bool with_gcmc)
{
    std::vector<Entry> entries;
    for (const std::string& file : given) {
        if (file == "-" || !IsFolder(file)) {
            entries.push_back({file, std::string()});
            continue;
        }
        std::vector<std::string> programs;
        char text[MESSAGE_BUFFER_SIZE];
        if (!ProgramsInFolder(file, with_gcmc, programs)) {
            snprintf(text, sizeof text, tr("Can not read the folder: %s"), file.c_str());
            entries.push_back({file, text});
        } else if (programs.empty()) {
            snprintf(text, sizeof text, tr("No programs in the folder: %s"), file.c_str());
            entries.push_back({file, text});
        }
        for (std::string& program : programs)
            entries.push_back({std::move(program), std::string()});
    }
    return entries;
}

CheckOutcome check_entry(const Entry& entry, const CheckSettings& settings, FILE* out)
{
    if (!entry.problem.empty())
        return ReportUnreadable(entry.file, entry.problem, settings.format, out);
    try {
        return CheckProgram(entry.file, settings, out);
    } catch (const std::bad_alloc&) {
        // One file that asks for too much does not end the others' checks.
        return ReportUnreadable(entry.file, tr("Not enough memory to check the program"), settings.format, out);
    }
}

bool copy_out(FILE* from)
{
    rewind(from);
    char buffer[1 << 15];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, from)) > 0)
        if (fwrite(buffer, 1, n, stdout) != n)
            return false;
    return !ferror(from);
}

// Checks the entries on `jobs` threads, each into a temporary file, and
// passes each file's output on in the order given as soon as it and those
// before it are done.
std::vector<CheckOutcome> check_in_parallel(const std::vector<Entry>& entries, const CheckSettings& settings, int jobs)
{
    const size_t n = entries.size();
    std::vector<CheckOutcome> outcomes(n);
    std::vector<FILE*> outputs(n, nullptr);
    std::vector<char> done(n, 0);
    std::mutex lock;
    std::condition_variable finished;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < n;) {
            FILE* out = CaughtSignal() != 0 ? nullptr : tmpfile();
            CheckOutcome outcome;
            if (out)
                outcome = check_entry(entries[i], settings, out);
            else
                outcome.exit = EXIT_USAGE;
            std::lock_guard<std::mutex> hold(lock);
            outcomes[i] = std::move(outcome);
            outputs[i] = out;
            done[i] = 1;
            finished.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t)
        threads.emplace_back(work);
    for (size_t i = 0; i < n; ++i) {
        FILE* out;
        {
            std::unique_lock<std::mutex> hold(lock);
            finished.wait(hold, [&] { return done[i] != 0; });
            out = outputs[i];
        }
        if (!out) {
            if (CaughtSignal() == 0)
                fputs("brelvo-check: can not create a temporary file\n", stderr);
        } else {
            if (!copy_out(out))
                outcomes[i].exit = EXIT_USAGE;
            fclose(out);
        }
        fflush(stdout);
        EndIfInterrupted();
    }
    for (std::thread& thread : threads)
        thread.join();
    return outcomes;
}

void print_json(const std::vector<CheckOutcome>& outcomes, int worst)
{
    nlohmann::json files = nlohmann::json::array();
    int errors = 0, warnings = 0;
    for (const CheckOutcome& outcome : outcomes) {
        errors += outcome.report["counts"]["errors"].get<int>();
        warnings += outcome.report["counts"]["warnings"].get<int>();
        files.push_back(outcome.report);
    }
    const nlohmann::json document = {
        {"files", files}, {"counts", {{"errors", errors}, {"warnings", warnings}}}, {"exit", worst}};
    const std::string text = document.dump(2);
    fputs(text.c_str(), stdout);
    fputc('\n', stdout);
}

// The whole check; main adds the answer to a lack of memory.
int run(int argc, char** argv)
{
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
    // A closed pipe is a write error like any other, not a silent death.
    signal(SIGPIPE, SIG_IGN);
    InstallInterruptionHandlers();

    static char out_buffer[1 << 16];
    setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);

    CheckSettings settings;
    settings.trace = parsed.trace;
    settings.stats = parsed.stats;
    settings.format = parsed.format;
    settings.compiler = parsed.compiler_given ? parsed.compiler.c_str() : nullptr;
    settings.gcmc_timeout = parsed.gcmc_timeout;
#ifdef BRELVO_CHECK_GCMC
    wxInitializer wx_base;
    const bool with_gcmc = true;
    if (parsed.preferences)
        settings.options = PreferredInterpreterOptions();
#else
    const bool with_gcmc = false;
    if (settings.compiler) {
        fputs("brelvo-check: built without GCMC support\n", stderr);
        return EXIT_USAGE;
    }
#endif
    ApplyGivenSettings(parsed, settings.options);

    const std::vector<Entry> entries = list_programs(parsed.files, with_gcmc);
    std::vector<CheckOutcome> outcomes;
    if (entries.size() == 1) {
        // One program: its output goes out as it comes.
        outcomes.push_back(check_entry(entries[0], settings, stdout));
        fflush(stdout);
        EndIfInterrupted();
    } else {
        int jobs = parsed.jobs > 0 ? parsed.jobs : static_cast<int>(std::thread::hardware_concurrency());
        jobs = std::max(1, std::min(jobs, static_cast<int>(entries.size())));
        outcomes = check_in_parallel(entries, settings, jobs);
    }
    int worst = 0;
    for (const CheckOutcome& outcome : outcomes)
        worst = std::max(worst, outcome.exit);
    if (settings.format == OutputFormat::Json)
        print_json(outcomes, worst);
    if (fflush(stdout) != 0 || ferror(stdout) != 0)
        return EXIT_USAGE;
    return worst;
}

} // namespace

int main(int argc, char** argv)
{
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
