#include "jobs/workingthreads.h"

#include <wx/intl.h>
#include <wx/log.h>

#include "app/appservices.h"
#include "environmentsimple.h"
#include "gcodeinterpreter.h"
#include "jobsummary.h"
#include "jobs/loggerwnd.h"
#include "jobs/workerhost.h"

using namespace Interpreter;

namespace {

wxDEFINE_EVENT(EVT_PATH_READY, PathReadyEvent);
// Queued by a job at the end of its run: stop the busy indicator.
wxDEFINE_EVENT(EVT_JOB_ENDED, wxThreadEvent);

// Log texts are used as they are and cut to 511 characters.
std::string LogText(const wxString& text) {
    std::string s = text.utf8_string();
    if (s.size() > 511) {
        size_t n = 511;
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
            --n;  // never split a character
        s.resize(n);
    }
    return s;
}

} // namespace

PathReadyEvent::PathReadyEvent() : wxThreadEvent(EVT_PATH_READY) {}

// --- jobs -----------------------------------------------------------------

InterpreterJob::InterpreterJob(Worker* worker, const wxFileName& file) : WorkerJob(worker), file_(file) {}

InterpreterJob::~InterpreterJob() = default;

wxThread::ExitCode InterpreterJob::Entry() {
    logger_ = std::make_unique<LoggerWnd>(worker_);
    executor_.reset(CreateExecutor());
    executor_->set_cancel_test([this] { return StopRequested() || TestDestroy(); });
    auto environment = AppServices::Environment();
    interpreter_ = std::make_unique<GCodeInterpreter>(environment.get(), executor_.get(), logger_.get());

    const std::string path = file_.GetFullPath().utf8_string();
    bool summary = false;
    if (!interpreter_->open_file(path.c_str())) {
        const wxString text = wxString::Format(_("Can not open file: %s ..."), file_.GetFullPath());
        logger_->log_message(LOG_ERROR, -1, LogText(text).c_str());
    } else {
        logger_->log_message(LOG_INFO, -1, LogText(StartMessage()).c_str());
        interpreter_->execute_file();
        summary = true;
    }

    HandOver();
    if (summary) {
        auto* event = new GCMCConversionEvent(SummaryType());
        event->cutting_length = executor_->cutting_length();
        event->rapid_length = executor_->rapid_length();
        event->box_min = executor_->box_min();
        event->box_max = executor_->box_max();
        event->box_empty = executor_->box_empty();
        event->simulate_afterwards = SimulateAfterwards();
        event->error_count = logger_->get_error_count();
        // A drawing that reached its limit of points ended with an error of
        // its own: it was not aborted.
        event->result_code = StopRequested()          ? RESULT_CANCELLED
                             : executor_->ended_run() ? RESULT_OK
                                                      : interpreter_->result_code();
        wxQueueEvent(worker_, event);
    }

    // Executor, logger and interpreter go before the slot is cleared. The
    // worker cannot go away while its lock is held (its Stop waits on it),
    // and once the slot is clear it may: nothing touches it afterwards.
    executor_.reset();
    logger_.reset();
    interpreter_.reset();
    {
        wxCriticalSectionLocker lock(worker_->Lock());
        ClearSlot();
        wxQueueEvent(worker_, new wxThreadEvent(EVT_JOB_ENDED));
    }
    return nullptr;
}

CheckGCodeThread::CheckGCodeThread(Worker* worker, const wxFileName& file, bool log_execution)
    : InterpreterJob(worker, file), log_execution_(log_execution) {}

ExecutorLog* CheckGCodeThread::CreateExecutor() {
    auto* executor = new ExecutorLogWnd(logger_.get());
    executor->set_logging(log_execution_);
    return executor;
}

wxString CheckGCodeThread::StartMessage() const {
    return wxString::FromUTF8(job_start_line(file_.GetFullName().utf8_string(), false));
}

void CheckGCodeThread::ClearSlot() { worker_->check_job_ = nullptr; }

Draw3DThread::Draw3DThread(Worker* worker, const wxFileName& file, bool simulate_afterwards)
    : InterpreterJob(worker, file), simulate_(simulate_afterwards) {}

ExecutorLog* Draw3DThread::CreateExecutor() {
    auto environment = AppServices::Environment();
    return new ExecutorView(logger_.get(), environment->get_feed_speed(), environment->get_traverse_speed());
}

wxString Draw3DThread::StartMessage() const {
    return wxString::FromUTF8(job_start_line(file_.GetFullName().utf8_string(), true));
}

void Draw3DThread::HandOver() {
    auto* view = static_cast<ExecutorView*>(executor_.get());
    auto* event = new PathReadyEvent;
    event->points = std::make_shared<TrackPath>();
    event->points->swap(view->track_points());
    event->box_min = view->box_min();
    event->box_max = view->box_max();
    wxQueueEvent(worker_, event);
}

void Draw3DThread::ClearSlot() { worker_->draw_job_ = nullptr; }

// --- worker ---------------------------------------------------------------

Worker::Worker(WorkerHost* page) : page_(page) {
    Bind(wxEVT_THREAD, &Worker::OnLogMessage, this, ID_LOGGER_EVENT);
    Bind(EVT_CHECK_FINISHED, &Worker::OnCheckFinished, this);
    Bind(EVT_DRAW_FINISHED, &Worker::OnDrawFinished, this);
    Bind(EVT_PATH_READY, &Worker::OnPathReady, this);
    Bind(EVT_JOB_ENDED, &Worker::OnJobEnded, this);
    Bind(EVT_SIMULATE_PROGRESS, &Worker::OnSimulateProgress, this);
    Bind(EVT_SIMULATE_FINISHED, &Worker::OnSimulateFinished, this);
}

Worker::~Worker() { Stop(); }

bool Worker::AnyInterpreterJob() {
    wxCriticalSectionLocker lock(lock_);
    return check_job_ || draw_job_ || transformation_job_;
}

bool Worker::IsChecking() {
    wxCriticalSectionLocker lock(lock_);
    return check_job_ != nullptr;
}

bool Worker::IsDrawing() {
    wxCriticalSectionLocker lock(lock_);
    return draw_job_ != nullptr;
}

bool Worker::IsSimulating() {
    wxCriticalSectionLocker lock(lock_);
    return simulation_job_ != nullptr;
}

bool Worker::IsTransforming() {
    wxCriticalSectionLocker lock(lock_);
    return transformation_job_ != nullptr;
}

wxString Worker::PrepareInterpreterJob() {
    if (AnyInterpreterJob())
        return wxString();
    const wxString path = page_->GetFileForJob();
    if (!path.empty())
        page_->ClearOutput();
    return path;
}

template <class Job>
bool Worker::RunJob(Job*& slot, Job* job) {
    page_->StartBusy();
    {
        wxCriticalSectionLocker lock(lock_);
        slot = job;
    }
    if (job->Run() == wxTHREAD_NO_ERROR)
        return true;
    {
        wxCriticalSectionLocker lock(lock_);
        slot = nullptr;
    }
    delete job;
    page_->StopBusy();
    return false;
}

void Worker::Check() {
    const wxString path = PrepareInterpreterJob();
    if (path.empty() || page_->GetDocumentKind() != 1)
        return;  // GCMC documents are checked through the compiler
    if (!RunJob(check_job_, new CheckGCodeThread(this, wxFileName(path), page_->LogExecution())))
        wxLogError("Can't create the thread!");
}

void Worker::Draw(bool simulate_afterwards) {
    const wxString path = PrepareInterpreterJob();
    if (!path.empty() && page_->GetDocumentKind() == 1)
        StartDrawing(path, simulate_afterwards);
}

void Worker::StartDrawing(const wxString& path, bool simulate_afterwards) {
    if (IsDrawing())
        return;
    Stop();
    TrackPoint none;
    page_->SetSimulationPosition(-1, -1, none);
    if (!RunJob(draw_job_, new Draw3DThread(this, wxFileName(path), simulate_afterwards)))
        page_->AppendOutput(LOG_ERROR, _("Can't create the thread to run simulate"), -1);
}

void Worker::Stop() {
    {
        wxCriticalSectionLocker lock(lock_);
        if (check_job_)
            check_job_->RequestStop();
        if (draw_job_)
            draw_job_->RequestStop();
        if (transformation_job_)
            transformation_job_->RequestStop();
        if (simulation_job_)
            simulation_job_->RequestStop();
    }
    for (;;) {
        {
            wxCriticalSectionLocker lock(lock_);
            if (!check_job_ && !draw_job_ && !simulation_job_ && !transformation_job_)
                break;
        }
        wxThread::Yield();
        wxMilliSleep(1);
    }
}

void Worker::OnLogMessage(wxThreadEvent& event) {
    const int level = event.GetInt();
    page_->AppendOutput(level, event.GetString(), static_cast<int>(event.GetExtraLong()));
    if (level == LOG_ERROR)
        page_->ShowOutputForError();
}

void Worker::OnCheckFinished(GCMCConversionEvent& event) {
    const SummaryLine summary = check_summary(event.result_code, event.error_count);
    page_->AppendOutput(summary.level, wxString::FromUTF8(summary.text), -1);
}

void Worker::OnDrawFinished(GCMCConversionEvent& event) {
    const SummaryLine summary = draw_summary(event.result_code, event.error_count);
    page_->AppendOutput(summary.level, wxString::FromUTF8(summary.text), -1);
    if (event.result_code == RESULT_CANCELLED || event.error_count > 0)
        return;
    page_->ShowStatistics(event);
    IPathView* view = page_->GetPathView();
    if (event.simulate_afterwards && view && !view->GetPath().empty())
        Simulate();
}

void Worker::OnPathReady(PathReadyEvent& event) {
    IPathView* view = page_->GetPathView();
    if (!view)
        return;
    {
        wxCriticalSectionLocker lock(lock_);
        if (!event.points || event.points->empty()) {
            view->ShowEmptyPath();
        } else {
            Coords lo = event.box_min, hi = event.box_max;
            for (int axis = 0; axis < 3; ++axis) {
                if (hi[axis] == lo[axis]) {
                    lo[axis] -= 0.5;
                    hi[axis] += 0.5;
                }
            }
            view->TakePath(*event.points, lo, hi);
        }
    }
    view->RefreshView();
}

void Worker::OnJobEnded(wxThreadEvent&) {
    // Another job may have started meanwhile: keep the indicator then.
    if (!AnyInterpreterJob())
        page_->StopBusy();
}
