// One program's check, as brelvo-check runs it for each file it is given:
// read (a GCMC program compiled first), interpreted, and reported in the
// chosen format.
#pragma once

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "checkoptions.h"

constexpr int EXIT_ERRORS = 1;
constexpr int EXIT_USAGE = 2;

// What every file's check shares.
struct CheckSettings {
    bool trace = false;
    bool stats = false;
    OutputFormat format = OutputFormat::Text;
    Interpreter::InterpreterOptions options;
    const char* compiler = nullptr; // --gcmc, or nullptr to look for it
    int gcmc_timeout = 60;
};

struct CheckOutcome {
    int exit = 0;          // 0 no error, 1 errors, 2 the file cannot be read or the output failed
    nlohmann::json report; // with the JSON format: the file's object
};

// Checks file ("-": standard input) and writes its part of the output to
// out (text and gcc formats).
CheckOutcome CheckProgram(const std::string& file, const CheckSettings& settings, FILE* out);

// An error about file that is no program's (a folder that cannot be read),
// in the chosen format.
CheckOutcome ReportUnreadable(const std::string& file, const std::string& text, OutputFormat format, FILE* out);
