// The cutting simulation's side of the worker: starting, pausing and
// re-timing the job, and turning its steps into positions on the page.
#include "jobs/simulatecutting.h"
#include "jobs/workerhost.h"
#include "jobs/workingthreads.h"

using Interpreter::TrackPoint;

namespace {

// The job in the worker's simulation slot (call under the worker's lock).
SimulateCutting* SimulationJob(Worker& worker)
{
    return dynamic_cast<SimulateCutting*>(worker.SimulationSlot());
}

} // namespace

void Worker::Simulate()
{
    IPathView* view = page_->GetPathView();
    if (!view)
        return;
    {
        wxCriticalSectionLocker lock(lock_);
        if (SimulationSlot()) {
            if (SimulateCutting* job = SimulationJob(*this); job && job->IsRunPaused())
                job->ResumeRun();
            return;
        }
    }
    if (view->GetPath().empty()) {
        Draw(true);
        return;
    }
    StartJob(new SimulateCutting(this, view, view->GetSimulatedIndex(), simulation_speed_));
    view->RefreshView();
}

void Worker::PauseSimulation()
{
    wxCriticalSectionLocker lock(lock_);
    if (SimulateCutting* job = SimulationJob(*this))
        job->PauseRun();
}

bool Worker::IsSimulationPaused()
{
    wxCriticalSectionLocker lock(lock_);
    SimulateCutting* job = SimulationJob(*this);
    return job && job->IsRunPaused();
}

void Worker::ChangeSimulationSpeed(int speed)
{
    simulation_speed_ = speed;
    wxCriticalSectionLocker lock(lock_);
    if (SimulateCutting* job = SimulationJob(*this))
        job->SetSpeedFactor(speed);
}

void Worker::OnSimulateProgress(SimulateThreadEvent& event)
{
    page_->SetSimulationPosition(event.index, event.length, event.point);
}

void Worker::OnSimulateFinished(SimulateThreadEvent&)
{
    if (IPathView* view = page_->GetPathView()) {
        view->SetSimulatedPosition(-1, TrackPoint());
        view->RefreshView();
    }
}
