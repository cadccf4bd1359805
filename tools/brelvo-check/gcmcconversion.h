// brelvo-check's GCMC step: compiles a GCMC program exactly as the editor's
// Convert does, printing the compiler's messages as the output pane shows
// them, into a temporary G-code file that the checker then reads.
#pragma once

#include <cstdio>
#include <string>

#include "interpreter/interfaces.h"

struct GcmcConversionResult {
    enum Status { kConverted, kCompilerErrors, kCannotRun };
    Status status = kCannotRun;
    std::string gcodePath; // the produced file, when converted
    int errors = 0;        // error lines among the compiler's messages
};

class GcmcConversion {
public:
    // compiler: the --gcmc choice, or empty to look for it as the editor does.
    // log: where the messages go; out: flushed as they come.
    // timeoutSeconds: how long the compiler may run (0: no limit).
    GcmcConversion(const std::string& compiler, Interpreter::ILogger& log, FILE* out, int timeoutSeconds = 0);
    // The produced file lies in the process's private temporary folder,
    // removed at exit.
    GcmcConversionResult Convert(const std::string& source);

private:
    std::string m_compiler;
    Interpreter::ILogger& m_log;
    FILE* m_out;
    int m_timeoutSeconds;
};

// Whether the checker takes the file for a GCMC program.
bool IsGcmcFile(const std::string& path);
