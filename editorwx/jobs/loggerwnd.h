// A logger that forwards every message of a job to its worker's reports,
// which the GUI thread turns into lines of the page's output pane.
#pragma once

#include <atomic>
#include <cstdint>

#include "interpreter/interfaces.h"

class JobReports;

class LoggerWnd : public Interpreter::ILogger {
public:
    // generation: the job's, with which every message is tagged.
    LoggerWnd(JobReports* reports, uint64_t generation) : reports_(reports), generation_(generation) {}

    // Adds the message (level, line, text) to the reports. Safe from any
    // thread.
    void log_message(int level, int line, const char* text) override;
    int get_error_count() override { return errors_; }

private:
    JobReports* reports_;
    uint64_t generation_;
    std::atomic<int> errors_{0};
};
