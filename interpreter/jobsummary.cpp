/*
 * Builds the translated lines that open and close a check or a drawing. Each summary tests
 * cancellation first, then the error count, then reports success. Texts with a count or a name are
 * formatted into a MESSAGE_BUFFER_SIZE buffer, so a longer result is cut short.
 */
#include "interpreter/jobsummary.h"

#include <cstdio>

#include "interpreter/messages.h"
#include "interpreter/types.h"

namespace Interpreter {

namespace {

// format: the translated form for n, with %d for n.
std::string counted(const char* format, int n)
{
    char buffer[MESSAGE_BUFFER_SIZE];
    // n is the only argument passed, so the translated format may hold just one %d.
    snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

std::string with_name(const char* format, const std::string& name)
{
    char buffer[MESSAGE_BUFFER_SIZE];
    snprintf(buffer, sizeof buffer, format, name.c_str());
    return buffer;
}

} // namespace

std::string job_start_line(const std::string& file_name, bool drawing)
{
    return with_name(drawing ? tr("Start checking & drawing: %s") : tr("Start checking: %s"), file_name);
}

SummaryLine check_summary(int result_code, int error_count)
{
    // Cancellation wins over the count: a cancelled run that had errors still reads as aborted, at
    // LOG_INFO.
    if (result_code == RESULT_CANCELLED)
        return {LOG_INFO, tr("Checking aborted")};
    if (error_count > 0)
        return {LOG_SUMMARY_ERROR, std::string(tr("Checking completed with ")) +
                                       counted(tr_plural("%d error.", "%d errors.", error_count), error_count)};
    return {LOG_INFO, tr("Checking completed with no error")};
}

SummaryLine draw_summary(int result_code, int error_count)
{
    if (result_code == RESULT_CANCELLED)
        return {LOG_INFO, tr("Drawing aborted")};
    if (error_count > 0)
        return {LOG_SUMMARY_ERROR,
                counted(tr_plural("There is %d error.", "There are %d errors.", error_count), error_count)};
    return {LOG_INFO, tr("Drawing completed")};
}

} // namespace Interpreter
