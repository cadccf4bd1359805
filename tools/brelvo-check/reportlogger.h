// The messages of one program's check in the chosen output format: printed
// as the output pane shows them, printed as compiler diagnostics, or kept
// for the JSON document.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "checkoptions.h"
#include "interpreter/interfaces.h"

struct LoggedMessage {
    int level;
    int line;         // -1: no line
    std::string code; // the kind's stable name, or empty
    std::string text;
};

class ReportLogger : public Interpreter::ILogger {
public:
    // file: the program as the diagnostics name it.
    ReportLogger(OutputFormat format, FILE* out, std::string file) : format_(format), out_(out), file_(std::move(file))
    {
    }

    void log_message(int level, int line, const char* text) override { log_coded_message(level, line, nullptr, text); }
    void log_coded_message(int level, int line, const char* code, const char* text) override;
    int get_error_count() override { return errors_; }
    int errors() const { return errors_; }
    int warnings() const { return warnings_; }
    // Kept in the JSON format only.
    const std::vector<LoggedMessage>& messages() const { return messages_; }

    // "FILE:LINE:1: error: TEXT" (no LINE nor column without a line).
    static std::string gcc_line(const std::string& file, int level, int line, const char* text);

private:
    OutputFormat format_;
    FILE* out_;
    std::string file_;
    int errors_ = 0;
    int warnings_ = 0;
    std::vector<LoggedMessage> messages_;
};
