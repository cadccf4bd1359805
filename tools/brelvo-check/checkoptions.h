// brelvo-check's command line, read into what the run needs. Kept apart
// from the run so that it can be tested and fuzzed alone.
#pragma once

#include <string>

#include "interpreteroptions.h"

struct CheckOptions {
    bool trace = false;
    bool stats = false;
    Interpreter::InterpreterOptions interpreter;
    std::string file;         // the program; "-" is standard input
    bool compiler_given = false;
    std::string compiler;     // --gcmc COMPILER
    int gcmc_timeout = 60;    // --gcmc-timeout SECONDS; 0: no limit
    std::string problem;      // with Usage: what is wrong, when more than the usage can say
};

enum class CheckCommand {
    Run,      // check options.file
    Help,     // print the usage to standard output
    Version,  // print the version
    Usage,    // a wrong command line: print the usage to standard error, exit 2
};

CheckCommand ParseCheckArguments(int argc, const char* const* argv, CheckOptions& options);

// A count given on the command line: decimal digits only, within the range
// of a long long. False for an empty text, a sign, blanks or an overflow.
bool ParseCount(const char* text, long long& value);

// The path made absolute against the working folder.
std::string AbsolutePath(const std::string& path);
