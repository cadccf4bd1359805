// brelvo-check's command line, read into what the run needs. Kept apart
// from the run so that it can be tested and fuzzed alone.
#pragma once

#include <string>
#include <vector>

#include "interpreter/interpreteroptions.h"

enum class OutputFormat {
    Text, // what the editor's output pane shows
    Gcc,  // FILE:LINE:COLUMN: error|warning: MESSAGE, for editors' problem matchers
    Json, // one JSON document for all the files
};

// Which of the interpreter's settings the command line gave: they win over
// the user's preferences.
struct GivenSettings {
    bool classic = false;
    bool loop_limit = false;
    bool line_limit = false;
    bool safe_height = false;
    bool rapid = false, spindle = false, travel = false, program_end = false; // --safety
    bool travel_min[3] = {false, false, false};
    bool travel_max[3] = {false, false, false};
};

struct CheckOptions {
    bool trace = false;
    bool stats = false;
    Interpreter::InterpreterOptions interpreter; // the built-in values and what the command line gave
    GivenSettings given;
    std::vector<std::string> files; // programs and folders; "-" is standard input
    OutputFormat format = OutputFormat::Text;
    int jobs = 0;            // --jobs N; 0: the number of cores
    bool preferences = true; // false: --no-preferences
    bool compiler_given = false;
    std::string compiler;  // --gcmc COMPILER
    int gcmc_timeout = 60; // --gcmc-timeout SECONDS; 0: no limit
    std::string problem;   // with Usage: what is wrong, when more than the usage can say
};

enum class CheckCommand {
    Run,     // check options.files
    Help,    // print the usage to standard output
    Version, // print the version
    Usage,   // a wrong command line: print the usage to standard error, exit 2
};

CheckCommand ParseCheckArguments(int argc, const char* const* argv, CheckOptions& options);

// Puts what the command line gave over options (read from the preferences).
void ApplyGivenSettings(const CheckOptions& command_line, Interpreter::InterpreterOptions& options);

// A count given on the command line: decimal digits only, within the range
// of a long long. False for an empty text, a sign, blanks or an overflow.
bool ParseCount(const char* text, long long& value);

// A length in millimetres: a finite decimal number in the C locale, nothing
// after it.
bool ParseLength(const char* text, double& value);

// The path made absolute against the working folder.
std::string AbsolutePath(const std::string& path);
