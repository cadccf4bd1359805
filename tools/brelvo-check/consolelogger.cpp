/*
 * Formats each interpreter message as one output-pane line, writes it to the logger's stream and
 * counts the error messages for get_error_count.
 */
#include "consolelogger.h"

#include "interpreter/messages.h"
#include "programsource/textencoding.h"

using namespace Interpreter;

std::string ConsoleLogger::format(int level, int line, const char* text)
{
    std::string s;
    // A line of 0 or less, as the -1 of messages tied to no line, gets no line prefix.
    if (line > 0) {
        char buffer[64];
        snprintf(buffer, sizeof buffer, tr("Line %d: "), line);
        s += buffer;
    }
    if (level == LOG_WARNING)
        s += tr(" Warning! ");
    else if (level == LOG_ERROR)
        s += tr(" Error! ");
    s += text;
    return s;
}

void ConsoleLogger::log_message(int level, int line, const char* text)
{
    // Only LOG_ERROR is counted; warnings and other levels are printed but not counted.
    if (level == LOG_ERROR)
        ++errors_;
    // A file name quoted in a message is bytes, not necessarily UTF-8.
    const std::string s = ValidUtf8(format(level, line, text));
    fputs(s.c_str(), out_);
    fputc('\n', out_);
}
