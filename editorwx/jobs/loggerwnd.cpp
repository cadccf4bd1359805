/*
 * Counts error messages even when there are no reports, then tags each message with the job's
 * generation and queues it for the GUI thread.
 */
#include "jobs/loggerwnd.h"

#include "jobs/jobreports.h"

void LoggerWnd::log_message(int level, int line, const char* text)
{
    if (level == Interpreter::LOG_ERROR)
        ++errors_;
    if (!reports_)
        return;
    JobReport report;
    report.generation = generation_;
    report.level = level;
    report.line = line;
    report.text = text;
    reports_->Add(std::move(report));
}
