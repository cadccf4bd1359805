// The page's worker and its check and draw jobs.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include <wx/event.h>
#include <wx/filename.h>
#include <wx/thread.h>
#include <wx/timer.h>

#include "executorview.h"
#include "gcmc/gcmcsession.h"
#include "gcmc/gcmcworkerhost.h"
#include "jobs/workerevents.h"

class WorkerHost;
class Worker;
class LoggerWnd;
namespace Interpreter {
class GCodeInterpreter;
}

// A detached job thread owned by a worker slot. It deletes itself when its
// run ends; before that it clears its slot, and after that it never touches
// the worker again.
class WorkerJob : public wxThread {
public:
    explicit WorkerJob(Worker* worker) : wxThread(wxTHREAD_DETACHED), worker_(worker) {}

    // Asks the job to end at its next check; never waits.
    virtual void RequestStop() { stop_requested_ = true; }
    bool StopRequested() const { return stop_requested_; }

protected:
    Worker* worker_;
    std::atomic<bool> stop_requested_{false};
};

// Runs the interpreter over a file (check or drawing).
class InterpreterJob : public WorkerJob {
public:
    InterpreterJob(Worker* worker, const wxFileName& file);
    ~InterpreterJob() override;

protected:
    ExitCode Entry() override;
    virtual Interpreter::ExecutorLog* CreateExecutor() = 0;
    virtual wxString StartMessage() const = 0;
    virtual wxEventType SummaryType() const = 0;
    virtual bool SimulateAfterwards() const { return false; }
    // Before the summary: the drawing hands over its path.
    virtual void HandOver() {}
    virtual void ClearSlot() = 0;

    wxFileName file_;
    std::unique_ptr<LoggerWnd> logger_;
    std::unique_ptr<Interpreter::ExecutorLog> executor_;
    std::unique_ptr<Interpreter::GCodeInterpreter> interpreter_;
};

class CheckGCodeThread : public InterpreterJob {
public:
    CheckGCodeThread(Worker* worker, const wxFileName& file, bool log_execution);

protected:
    Interpreter::ExecutorLog* CreateExecutor() override;
    wxString StartMessage() const override;
    wxEventType SummaryType() const override { return EVT_CHECK_FINISHED; }
    void ClearSlot() override;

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
    void ClearSlot() override;

private:
    bool simulate_;
};

// The drawing's path travels to the GUI thread in this event, queued before
// the summary so that the summary's handler already sees the new path.
class PathReadyEvent : public wxThreadEvent {
public:
    PathReadyEvent();
    wxEvent* Clone() const override { return new PathReadyEvent(*this); }

    std::shared_ptr<Interpreter::TrackPath> points;
    Interpreter::Coords box_min, box_max;
};

// One per page: starts the page's jobs, keeps at most one of each kind,
// stops them and turns their events into output lines on the GUI thread.
class Worker : public wxEvtHandler {
public:
    explicit Worker(WorkerHost* page);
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
    int GetSimulationSpeed() const { return simulation_speed_; }
    void SetSimulationSpeed(int speed) { simulation_speed_ = speed; }

    // Slots of the jobs that come with other features; set and cleared
    // under the lock by their owners.
    WorkerJob*& SimulationSlot() { return simulation_job_; }
    WorkerJob*& TransformationSlot() { return transformation_job_; }

    // Starts or resumes the cutting simulation.
    void Simulate();
    // Pauses the simulation when one runs.
    void PauseSimulation();
    // A simulation exists and is paused.
    bool IsSimulationPaused();
    // The speed factor of the next simulation and of the running one.
    void ChangeSimulationSpeed(int speed);
    // Handles now, in their order, the events the jobs have queued so far
    // (after a Stop: the stopped jobs' last reports).
    void DeliverPendingEvents();

    // GCMC: compiles the page's document in a mode (0 check, 1 convert,
    // 2 macro, 3 draw, 4 draw and simulate) into the file named after it
    // with the postprocessing definition's extension.
    void RunGcmc(int mode);
    // The same on the document's file, already saved.
    void RunGcmc(const wxString& source, int mode);
    // Compiles source into output; defines are the compiler's definitions
    // ("a=1;b=2", or empty); withPrologue adds the definition's prologue and
    // epilogue.
    void ExecuteGcmc(const wxString& source, const wxString& output, const wxString& defines,
                     int mode, bool withPrologue);
    // A compiler process exists (until its end has been handled).
    bool IsConverting() const { return gcmc_.HasProcess(); }
    // The compiler slot, for tests that step its watchdog's clock.
    GcmcSession& GcmcSlot() { return gcmc_; }
    // The watchdog's timer runs while a compiler process exists.
    bool IsWatchdogTimerRunning() const { return watchdog_timer_.IsRunning(); }

private:
    friend class CheckGCodeThread;
    friend class Draw3DThread;

    bool AnyInterpreterJob();
    // The file for a check or drawing, with the output cleared; empty when
    // another job runs or the document gave no file.
    wxString PrepareInterpreterJob();
    // Puts the job in its slot and starts it; on failure the slot is
    // cleared and the job deleted.
    template <class Job>
    bool RunJob(Job*& slot, Job* job);
    void OnLogMessage(wxThreadEvent& event);
    void OnCheckFinished(GCMCConversionEvent& event);
    void OnDrawFinished(GCMCConversionEvent& event);
    void OnPathReady(PathReadyEvent& event);
    void OnJobEnded(wxThreadEvent& event);
    void OnSimulateProgress(SimulateThreadEvent& event);
    void OnSimulateFinished(SimulateThreadEvent& event);
    void OnWatchdogTimer(wxTimerEvent& event);

    WorkerHost* page_;
    wxCriticalSection lock_;
    CheckGCodeThread* check_job_ = nullptr;
    Draw3DThread* draw_job_ = nullptr;
    WorkerJob* simulation_job_ = nullptr;
    WorkerJob* transformation_job_ = nullptr;
    int simulation_speed_ = 1;
    // The GCMC compiler slot and its watchdog, ticking every 100 ms; the
    // session is destroyed first, killing a compiler still running.
    wxTimer watchdog_timer_;
    GcmcWorkerHost gcmc_host_;
    GcmcSession gcmc_;
};
