// The page's worker and its check and draw jobs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/filename.h>
#include <wx/thread.h>
#include <wx/timer.h>

#include "controls/scopedhook.h"
#include "gcmc/gcmcsession.h"
#include "interpreter/executorview.h"
#include "interpreter/interpreteroptions.h"
#include "jobs/gcmcworkerhost.h"
#include "jobs/jobreports.h"
#include "jobs/workerevents.h"
#include "jobs/workerjob.h"
#include "view3d/pathhandover.h"

class AppContext;
class WorkerHost;
class Worker;
class LoggerWnd;
class DoMathBase;
struct TransformOutput;
namespace Interpreter {
class EnvironmentSimple;
class GCodeInterpreter;
} // namespace Interpreter

// Lets a test replace the executor that an interpreter job made (a check's
// ExecutorLogWnd, a drawing's ExecutorView) by one of the same kind. Read
// on the GUI thread when the job is created.
using JobExecutorHook = ScopedHook<std::unique_ptr<Interpreter::ExecutorLog>(
                                       std::unique_ptr<Interpreter::ExecutorLog> made, Interpreter::ILogger* logger),
                                   struct JobExecutorTag>;

// Runs the interpreter over a file (check or drawing).
class InterpreterJob : public WorkerJob {
public:
    InterpreterJob(Worker* worker, JobKind kind, const wxFileName& file);
    ~InterpreterJob() override;

protected:
    void Work() override;
    void HandBack(bool failed) override;
    virtual Interpreter::ExecutorLog* CreateExecutor() = 0;
    virtual wxString StartMessage() const = 0;
    virtual wxEventType SummaryType() const = 0;
    virtual bool SimulateAfterwards() const { return false; }
    // Before the summary, also after a failure: the drawing hands over the
    // path it has.
    virtual void HandOver() {}

    wxFileName file_;
    JobExecutorHook::Handler executor_hook_;
    bool summary_ = false; // the program ran: a summary follows
    int last_result_ = 0;  // the interpreter's last result code
    std::unique_ptr<LoggerWnd> logger_;
    std::unique_ptr<Interpreter::ExecutorLog> executor_;
    Interpreter::InterpreterOptions options_;
    std::shared_ptr<Interpreter::EnvironmentSimple> environment_;
    std::unique_ptr<Interpreter::GCodeInterpreter> interpreter_;
};

class CheckGCodeThread : public InterpreterJob {
public:
    CheckGCodeThread(Worker* worker, const wxFileName& file, bool log_execution);

protected:
    Interpreter::ExecutorLog* CreateExecutor() override;
    wxString StartMessage() const override;
    wxEventType SummaryType() const override { return EVT_CHECK_FINISHED; }
    wxString OutOfMemoryText() const override;
    wxString FailureText() const override;

private:
    bool log_execution_;
};

class Draw3DThread : public InterpreterJob {
public:
    Draw3DThread(Worker* worker, const wxFileName& file, bool simulate_afterwards);

protected:
    Interpreter::ExecutorLog* CreateExecutor() override;
    wxString StartMessage() const override;
    wxEventType SummaryType() const override { return EVT_DRAW_FINISHED; }
    bool SimulateAfterwards() const override { return simulate_; }
    void HandOver() override;
    wxString OutOfMemoryText() const override;
    wxString FailureText() const override;

private:
    bool simulate_;
    double rapid_speed_ = Interpreter::MachiningTime::DEFAULT_RAPID_SPEED; // mm/min
};

// The drawing's path travels to the GUI thread in this report, before the
// summary, so that the summary's handler already sees the new path.
class PathReadyEvent : public wxThreadEvent {
public:
    PathReadyEvent();
    wxEvent* Clone() const override { return new PathReadyEvent(*this); }

    // Runs and coarser copies already built on the drawing's thread.
    std::shared_ptr<PreparedPath> path;
};

// One per page: starts the page's jobs, keeps at most one of each kind,
// stops them and turns their reports into output lines on the GUI thread.
//
// Reports that come late are told apart by generation: each job carries the
// worker's output generation (its lines, summary and path) or position
// generation (a simulation's steps) of the moment it was made. Preparing a
// new check or drawing clears the output and starts a new output
// generation; setting the position anew starts a new position generation.
// Reports of an older generation are dropped when they arrive, so a stopped
// job's last words never land in its successor's output.
class Worker : public wxEvtHandler {
public:
    // The context (preferences, settings, paths, parameter store) outlives
    // the worker.
    Worker(WorkerHost* page, const AppContext& context);
    ~Worker() override;

    void Check();
    void Draw(bool simulate_afterwards);
    void StartDrawing(const wxString& path, bool simulate_afterwards);
    // Stops every job and waits until their slots are empty.
    void Stop();

    bool IsChecking();
    bool IsDrawing();
    bool IsSimulating();
    bool IsTransforming();

    // Guards the job slots, the canvas path during a hand-over or a
    // simulation read, and the running simulation's speed.
    wxCriticalSection& Lock() { return lock_; }
    WorkerHost* Page() const { return page_; }
    const AppContext& Context() const { return context_; }
    int GetSimulationSpeed() const { return simulation_speed_; }
    void SetSimulationSpeed(int speed) { simulation_speed_ = speed; }

    // The job in a slot, null when none runs; set by the GUI thread when a
    // job starts and cleared by the job at its end, under the lock. A job
    // out of its slot waits to be joined (JoinEndedJobs).
    WorkerJob*& Slot(JobKind kind) { return slots_[static_cast<int>(kind)]; }
    WorkerJob*& SimulationSlot() { return Slot(JobKind::SIMULATION); }
    WorkerJob*& TransformationSlot() { return Slot(JobKind::TRANSFORMATION); }

    // Where the jobs put their reports (any thread).
    JobReports& Reports() { return reports_; }
    // GUI thread: the generations that new jobs carry.
    uint64_t OutputGeneration() const { return output_generation_; }
    // GUI thread: a new run's output. The page's list is cleared, and what
    // jobs started before still report belongs to the cleared output and is
    // dropped.
    void StartNewOutput();
    uint64_t PositionGeneration() const { return position_generation_; }
    // The position is set anew: what the simulations started before still
    // report is dropped.
    void DiscardSimulationReports() { ++position_generation_; }
    // Handles now the reports that have arrived, up to a time budget of
    // max_ms; false when some are left for later.
    bool TakeReports(long max_ms = 20);

    // Runs a transformation over the page's editor: nothing while another
    // job of the page runs or when the document is not G-code.
    void Transform(std::shared_ptr<DoMathBase> math);
    // The transformation job's last call, under the lock after it cleared
    // its slot: the output (null after a stop or an error) goes to the GUI
    // thread, unless stopped is set by then.
    void FinishTransformation(std::shared_ptr<TransformOutput> output, std::shared_ptr<std::atomic<bool>> stopped);

    // Starts or resumes the cutting simulation.
    void Simulate();
    // Pauses the simulation when one runs.
    void PauseSimulation();
    // A simulation exists and is paused.
    bool IsSimulationPaused();
    // The speed factor of the next simulation and of the running one.
    void ChangeSimulationSpeed(int speed);
    // GCMC: compiles the page's document in a mode (0 check, 1 convert,
    // 2 macro, 3 draw, 4 draw and simulate). A conversion writes the file
    // named after it with the postprocessing definition's extension, once
    // the page agrees (WorkerHost::MayWriteConversion); a check or a
    // drawing writes a file of that name in a private temporary folder of
    // the page's.
    void RunGcmc(GcmcRunMode mode);
    // The same on the document's file, already saved.
    void RunGcmc(const wxString& source, GcmcRunMode mode);
    // Compiles source into output; defines are the compiler's definitions
    // ("a=1;b=2", or empty); withPrologue adds the definition's prologue and
    // epilogue.
    // macro: the name of the macro whose source it is (messages name it
    // and point at no line of the page's document); empty for the page's
    // own document.
    void ExecuteGcmc(const wxString& source, const wxString& output, const wxString& defines, GcmcRunMode mode,
                     bool withPrologue, const wxString& macro = wxString());
    // A compiler process exists (until its end has been handled).
    bool IsConverting() const { return gcmc_.HasProcess(); }
    // The compiler slot, for tests that step its watchdog's clock.
    GcmcSession& GcmcSlot() { return gcmc_; }
    // The watchdog's timer runs while a compiler process exists.
    bool IsWatchdogTimerRunning() const { return watchdog_timer_.IsRunning(); }

private:
    friend class WorkerJob;

    // The job's last call, under the lock: clears its slot and, on the GUI
    // thread later, stops the busy indicator when nothing runs.
    void JobEnded(JobKind kind);
    bool AnyInterpreterJob();
    // The file for a check or drawing, with the output cleared; empty when
    // another job runs or the document gave no file.
    wxString PrepareInterpreterJob();
    // Puts the job in its slot and starts it; on failure the slot is
    // cleared and the job deleted. RunJob also starts the busy indicator.
    bool RunJob(WorkerJob* job);
    bool StartJob(WorkerJob* job);
    // GUI thread: joins the threads of the jobs that have left their slots
    // and deletes them.
    void JoinEndedJobs();
    // A report arrived in an empty queue.
    void OnReportsWaiting(wxThreadEvent& event);
    void OnReportsTimer(wxTimerEvent& event);
    void ScheduleReports();
    void OnCheckFinished(GCMCConversionEvent& event);
    void OnDrawFinished(GCMCConversionEvent& event);
    void OnPathReady(PathReadyEvent& event);
    void OnJobEnded(wxThreadEvent& event);
    void OnSimulateProgress(SimulateThreadEvent& event);
    void OnSimulateFinished(SimulateThreadEvent& event);
    void OnWatchdogTimer(wxTimerEvent& event);

    WorkerHost* page_;
    const AppContext& context_;
    wxCriticalSection lock_;
    WorkerJob* slots_[static_cast<int>(JobKind::COUNT)] = {};
    // Under lock_: the jobs that cleared their slots, until joined.
    std::vector<WorkerJob*> ended_;
    // Counts the jobs that ended; Stop waits on it instead of polling.
    std::mutex ended_mutex_;
    std::condition_variable job_ended_;
    uint64_t ended_count_ = 0;
    int simulation_speed_ = 1;
    JobReports reports_;
    wxTimer reports_timer_;
    wxLongLong last_take_ = 0; // when the reports were last taken, ms
    uint64_t output_generation_ = 1;
    uint64_t position_generation_ = 1;
    // The GCMC compiler slot and its watchdog, ticking every 100 ms; the
    // session is destroyed first, killing a compiler still running.
    wxTimer watchdog_timer_;
    std::string private_folder_; // where checks and drawings compile to
    GcmcWorkerHost gcmc_host_;
    GcmcSession gcmc_;
};
