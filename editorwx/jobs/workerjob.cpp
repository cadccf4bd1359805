#include "jobs/workerjob.h"

#include <cstring>
#include <exception>
#include <new>

#include <cxxabi.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "interpreter/types.h"
#include "jobs/workingthreads.h"

namespace {

// Jobs run below the GUI thread, so that typing and painting go first.
constexpr int JOB_NICENESS = 5;

} // namespace

WorkerJob::WorkerJob(Worker* worker, JobKind kind, uint64_t generation)
    : wxThread(wxTHREAD_JOINABLE), worker_(worker), kind_(kind), generation_(generation)
{
}

void WorkerJob::Report(int level, int line, const wxString& text)
{
    JobReport report;
    report.generation = generation_;
    report.level = level;
    report.line = line;
    report.text = text.utf8_string();
    worker_->Reports().Add(std::move(report));
}

void WorkerJob::ReportFailure(bool out_of_memory, const char* reason)
{
    if (out_of_memory)
        Report(Interpreter::LOG_ERROR, -1, OutOfMemoryText());
    else
        Report(Interpreter::LOG_ERROR, -1, wxString::Format(FailureText(), wxString::FromUTF8(reason)));
}

wxThread::ExitCode WorkerJob::Entry()
{
    // On Linux the niceness is the calling thread's own.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), JOB_NICENESS);
    // Nothing that fails here may leave the slot set: the worker would
    // wait for the job for ever, or reach it after it is gone.
    bool failed = false;
    bool out_of_memory = false;
    char reason[256] = "unknown";
    const auto note = [&](const std::exception* e) {
        failed = true;
        if (dynamic_cast<const std::bad_alloc*>(e))
            out_of_memory = true;
        else if (e) {
            std::strncpy(reason, e->what(), sizeof reason - 1);
            reason[sizeof reason - 1] = '\0';
        }
    };
    try {
        Work();
    } catch (abi::__forced_unwind&) {
        throw; // the thread is being cancelled: let it unwind
    } catch (const std::exception& e) {
        note(&e);
    } catch (...) {
        note(nullptr);
    }
    try {
        HandBack(failed);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (const std::exception& e) {
        if (!failed)
            note(&e);
    } catch (...) {
        if (!failed)
            note(nullptr);
    }
    if (failed) {
        // What the job held is released by now: there is memory for a line.
        try {
            ReportFailure(out_of_memory, reason);
        } catch (abi::__forced_unwind&) {
            throw;
        } catch (...) {
        }
    }
    // The last touch of the worker: once the slot is clear the worker may
    // join the thread and delete the job.
    wxCriticalSectionLocker lock(worker_->Lock());
    worker_->JobEnded(kind_);
    return nullptr;
}
