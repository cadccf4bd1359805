// What a page's jobs report to the GUI thread (lines for the output pane,
// summaries, the drawn path, simulation steps), collected from the jobs'
// threads in one ordered queue and taken by the GUI thread in batches: a job
// never waits for the window, and a flood of lines costs the window one
// wake-up per batch instead of one event per line.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <wx/event.h>

// One report: a line for the output, or an event for the worker (a summary,
// a drawn path, a simulation step), kept in the order the job wrote them.
struct JobReport {
    // Which of the worker's generations the report belongs to: a report of
    // an older generation than the worker's current one is dropped.
    enum Channel { OUTPUT, POSITION, ALWAYS };

    Channel channel = OUTPUT;
    uint64_t generation = 0;        // of the job that wrote it
    int level = 0;                  // the interpreter's log level
    int line = -1;                  // in the program; -1: none
    std::string text;               // UTF-8
    std::unique_ptr<wxEvent> event; // set: handled by the worker instead of a line
};

class JobReports {
public:
    // wake: called on the adding thread when a report arrives in an empty
    // queue; it must only post (the GUI thread then takes the reports).
    explicit JobReports(std::function<void()> wake) : wake_(std::move(wake)) {}

    // Any thread.
    void Add(JobReport report);
    // Moves up to max reports, oldest first, to the end of out; returns how
    // many are left.
    size_t Take(std::vector<JobReport>& out, size_t max);
    size_t Pending();

private:
    std::mutex mutex_;
    std::deque<JobReport> queue_;
    std::function<void()> wake_;
};
