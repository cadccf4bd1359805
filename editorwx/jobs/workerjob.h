// The base of every background job of a page: a thread its worker owns,
// held in one of the worker's slots while it runs. Whatever happens inside
// the job's work, it ends the same way: a failure becomes one error line in
// the page's output, the job hands back what it has and clears its slot;
// the worker then joins the thread and deletes the job.
#pragma once

#include <atomic>
#include <cstdint>

#include <wx/string.h>
#include <wx/thread.h>

class Worker;

// The worker's job slots, one job of each kind at a time.
enum class JobKind { CHECK, DRAW, SIMULATION, TRANSFORMATION, COUNT };

class WorkerJob : public wxThread {
public:
    // generation: what the worker's current reports of this job's kind are
    // tagged with; it drops reports of older generations (see Worker).
    WorkerJob(Worker* worker, JobKind kind, uint64_t generation);

    // Asks the job to end at its next check; never waits.
    virtual void RequestStop() { stop_requested_ = true; }
    bool StopRequested() const { return stop_requested_; }

    JobKind Kind() const { return kind_; }
    uint64_t Generation() const { return generation_; }

protected:
    // The job's work, on its thread. It may throw anything: the job catches
    // it, reports it and ends normally.
    virtual void Work() = 0;
    // After the work, on the job's thread and before the slot is cleared:
    // hand back what the job has (also after a failure, when failed is
    // set) and let go of what it owns. May throw; the slot is cleared
    // whatever happens.
    virtual void HandBack(bool failed) = 0;
    // The error line for a job that ran out of memory ("Not enough memory
    // to ...") and for any other failure (with %s for the reason).
    virtual wxString OutOfMemoryText() const = 0;
    virtual wxString FailureText() const = 0;

    // One line for the page's output, tagged with the job's generation.
    void Report(int level, int line, const wxString& text);

    Worker* worker_;

private:
    ExitCode Entry() final;
    void ReportFailure(bool out_of_memory, const char* reason);

    const JobKind kind_;
    const uint64_t generation_;
    std::atomic<bool> stop_requested_{false};
};
