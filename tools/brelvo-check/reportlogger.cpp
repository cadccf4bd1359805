/*
 * Counts each error and warning, then sends the message on by the chosen format: to a
 * ConsoleLogger as text, as one compiler-style line per diagnostic, or into messages_ for the JSON
 * document.
 */
#include "reportlogger.h"

#include "consolelogger.h"
#include "programsource/textencoding.h"

using namespace Interpreter;

std::string ReportLogger::gcc_line(const std::string& file, int level, int line, const char* text)
{
    std::string s = file;
    if (line > 0)
        s += ":" + std::to_string(line) + ":1";
    // Any level other than LOG_WARNING is labelled as an error.
    s += level == LOG_WARNING ? ": warning: " : ": error: ";
    s += text;
    return ValidUtf8(s);
}

void ReportLogger::log_coded_message(int level, int line, const char* code, const char* text)
{
    if (level == LOG_ERROR)
        ++errors_;
    else if (level == LOG_WARNING)
        ++warnings_;
    switch (format_) {
    case OutputFormat::Text:
        ConsoleLogger(out_).log_message(level, line, text);
        break;
    case OutputFormat::Gcc:
        // Diagnostics only: the rest is no problem of a line.
        if (level == LOG_ERROR || level == LOG_WARNING) {
            fputs(gcc_line(file_, level, line, text).c_str(), out_);
            fputc('\n', out_);
        }
        break;
    case OutputFormat::Json:
        // A null code is kept as an empty string, and the text is made valid UTF-8 before it is
        // stored.
        messages_.push_back({level, line, code ? code : "", ValidUtf8(text)});
        break;
    }
}
