// A logger that prints each message the way the output pane shows it.
#pragma once

#include <cstdio>
#include <string>

#include "interpreter/interfaces.h"

class ConsoleLogger : public Interpreter::ILogger {
public:
    explicit ConsoleLogger(FILE* out) : out_(out) {}

    void log_message(int level, int line, const char* text) override;
    int get_error_count() override { return errors_; }

    // One output-pane line: "Line %d: ", the kind's prefix, then the text.
    static std::string format(int level, int line, const char* text);

private:
    FILE* out_;
    int errors_ = 0;
};
