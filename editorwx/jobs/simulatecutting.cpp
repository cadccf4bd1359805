/*
 * Walks the canvas's tool path with a SimulationStepper on a job thread and posts each step to the
 * worker's reports. The path and the speed factor are read under the worker's lock. Pausing has
 * its own mutex and condition variable, so pausing, resuming and stopping never need that lock.
 * After a failure, HandBack sends the finished report if Walk did not.
 */
#include "jobs/simulatecutting.h"

#include <optional>

#include <wx/intl.h>

#include "jobs/workerhost.h"
#include "view3d/simulationstepper.h"

using Interpreter::TrackPoint;

namespace {

// Records consumed under one hold of the worker's lock while no step ends.
constexpr int RECORDS_PER_LOCK = 4096;

} // namespace

SimulateCutting::SimulateCutting(Worker* worker, IPathView* view, int64_t start_index, int speed_factor)
    : WorkerJob(worker, JobKind::SIMULATION, worker->PositionGeneration()), view_(view), start_index_(start_index),
      speed_factor_(speed_factor)
{
}

void SimulateCutting::SetSpeedFactor(int factor)
{
    speed_factor_ = factor;
}

void SimulateCutting::PauseRun()
{
    std::lock_guard<std::mutex> guard(pause_mutex_);
    paused_ = true;
}

void SimulateCutting::ResumeRun()
{
    {
        std::lock_guard<std::mutex> guard(pause_mutex_);
        paused_ = false;
    }
    // Notified outside the mutex; the waiter rechecks paused_ under it, so no wake-up is lost.
    resumed_.notify_all();
}

bool SimulateCutting::IsRunPaused()
{
    std::lock_guard<std::mutex> guard(pause_mutex_);
    return paused_;
}

void SimulateCutting::RequestStop()
{
    WorkerJob::RequestStop();
    // Wakes WaitWhilePaused, whose predicate also checks StopRequested, so a paused walk sees the
    // stop.
    ResumeRun();
}

void SimulateCutting::WaitWhilePaused()
{
    std::unique_lock<std::mutex> guard(pause_mutex_);
    resumed_.wait(guard, [this] { return !paused_ || StopRequested(); });
}

void SimulateCutting::Post(wxEventType type, int index, int length, const TrackPoint& point)
{
    JobReport report;
    report.channel = JobReport::POSITION;
    // Tagged with the position generation the job was created with, so the reports of a superseded
    // run are dropped.
    report.generation = Generation();
    auto* event = new SimulateThreadEvent(type);
    report.event.reset(event);
    event->index = index;
    event->length = length;
    event->point = point;
    worker_->Reports().Add(std::move(report));
}

void SimulateCutting::Work()
{
    Walk();
}

void SimulateCutting::HandBack(bool failed)
{
    // After a failure the canvas still gets its whole path back.
    if (failed && !finished_)
        Post(EVT_SIMULATE_FINISHED, -1, -1, TrackPoint());
}

wxString SimulateCutting::OutOfMemoryText() const
{
    return _("Not enough memory to simulate the cutting.");
}

wxString SimulateCutting::FailureText() const
{
    return _("Simulation stopped by an internal error: %s");
}

void SimulateCutting::Walk()
{
    if (!view_)
        return;
    std::optional<SimulationStepper> stepper;
    {
        wxCriticalSectionLocker lock(worker_->Lock());
        if (!SimulationStepper::can_simulate(view_->GetPath()))
            return;
        // Built under the lock, because the GUI thread may swap the path it reads.
        stepper.emplace(view_->GetPath(), start_index_, speed_factor_);
    }

    for (;;) {
        WaitWhilePaused();
        if (StopRequested())
            break;
        std::optional<SimulationProgress> step;
        {
            // Records shorter than a step are passed without a pause; take
            // a batch of them per hold of the lock.
            wxCriticalSectionLocker lock(worker_->Lock());
            stepper->set_speed_factor(speed_factor_);
            // Ends at the first record that completes a step, when the stepper finishes, or after
            // RECORDS_PER_LOCK records, so the GUI thread can get the lock.
            for (int n = 0; n < RECORDS_PER_LOCK && !step && !stepper->finished(); ++n)
                step = stepper->advance(view_->GetPath());
        }
        if (step) {
            // Sleeps outside the lock, so the canvas can take it and redraw meanwhile.
            Sleep(SimulationStepper::STEP_MS);
            Post(EVT_SIMULATE_PROGRESS, step->index, step->length, step->point);
        } else if (stepper->finished()) {
            break;
        }
    }

    // Reached after a stop as well as at the end, so the canvas gets the position where the walk
    // ended.
    const SimulationProgress last = stepper->final_progress();
    Post(EVT_SIMULATE_PROGRESS, last.index, last.length, last.point);
    Post(EVT_SIMULATE_FINISHED, -1, -1, TrackPoint());
    finished_ = true;
}
