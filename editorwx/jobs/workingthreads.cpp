#include "jobs/workingthreads.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/time.h>

#include "context/appcontext.h"
#include "gcmc/gcmcrunmode.h"
#include "interpreter/environmentsimple.h"
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/jobsummary.h"
#include "jobs/loggerwnd.h"
#include "jobs/workerhost.h"
#include "prefs/interpreterprefs.h"
#include "prefs/preferences.h"

using namespace Interpreter;

namespace {

wxDEFINE_EVENT(EVT_PATH_READY, PathReadyEvent);
// The last report of every job: stop the busy indicator.
wxDEFINE_EVENT(EVT_JOB_ENDED, wxThreadEvent);
// Reports arrived in an empty queue.
wxDEFINE_EVENT(EVT_REPORTS_WAITING, wxThreadEvent);

// Reports are taken at most this often while they keep coming, so that the
// window paints and answers input between batches.
constexpr long REPORTS_INTERVAL_MS = 40;
// Reports handled between two looks at the clock.
constexpr size_t REPORTS_PER_LOOK = 500;

// Log texts are used as they are and cut to 511 characters.
std::string LogText(const wxString& text)
{
    std::string s = text.utf8_string();
    if (s.size() > 511) {
        size_t n = 511;
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
            --n; // never split a character
        s.resize(n);
    }
    return s;
}

JobReport EventReport(JobReport::Channel channel, uint64_t generation, wxEvent* event)
{
    JobReport report;
    report.channel = channel;
    report.generation = generation;
    report.event.reset(event);
    return report;
}

} // namespace

PathReadyEvent::PathReadyEvent() : wxThreadEvent(EVT_PATH_READY) {}

// --- jobs -----------------------------------------------------------------

InterpreterJob::InterpreterJob(Worker* worker, JobKind kind, const wxFileName& file)
    : WorkerJob(worker, kind, worker->OutputGeneration()), file_(file), executor_hook_(JobExecutorHook::Current()),
      environment_(worker->Context().Environment())
{
    // The dialect and the bounds of a run, read here on the GUI thread where
    // the preferences live.
    if (const Preferences* preferences = worker->Context().Prefs())
        options_ = InterpreterOptionsFrom(preferences->Common());
}

InterpreterJob::~InterpreterJob() = default;

void InterpreterJob::Work()
{
    logger_ = std::make_unique<LoggerWnd>(&worker_->Reports(), Generation());
    executor_.reset(CreateExecutor());
    if (executor_hook_)
        executor_ = executor_hook_(std::move(executor_), logger_.get());
    executor_->set_cancel_test([this] { return StopRequested(); });
    interpreter_ = std::make_unique<GCodeInterpreter>(environment_.get(), executor_.get(), logger_.get());
    interpreter_->set_options(options_);

    // The start line goes out before the file is opened, since opening a
    // big program (its index of subroutines and loops) takes a moment and
    // the output pane should not stay empty meanwhile; a file that cannot
    // be read gets its error alone.
    const std::string path = file_.GetFullPath().utf8_string();
    // (Opened, not asked with access(), which answers for the real user.)
    const bool started = std::ifstream(path, std::ios::binary).is_open();
    if (started)
        logger_->log_message(LOG_INFO, -1, LogText(StartMessage()).c_str());
    if (!interpreter_->open_file(path.c_str())) {
        const wxString text = wxString::Format(_("Can not open file: %s ..."), file_.GetFullPath());
        logger_->log_message(LOG_ERROR, -1, LogText(text).c_str());
        return;
    }
    if (!started)
        logger_->log_message(LOG_INFO, -1, LogText(StartMessage()).c_str());
    interpreter_->execute_file();
    // A drawing that reached its limit of points ended with an error of its
    // own: it was not aborted.
    last_result_ = executor_->ended_run() ? RESULT_OK : interpreter_->result_code();
    summary_ = true;
}

void InterpreterJob::HandBack(bool failed)
{
    // The interpreter goes first: it may hold much (subroutine records,
    // the file), and the hand-over needs a little memory.
    interpreter_.reset();
    HandOver();
    if (summary_ && !failed && executor_ && logger_) {
        auto* event = new GCMCConversionEvent(SummaryType());
        event->cutting_length = executor_->cutting_length();
        event->rapid_length = executor_->rapid_length();
        event->machining_seconds = executor_->machining_seconds();
        event->box_min = executor_->box_min();
        event->box_max = executor_->box_max();
        event->box_empty = executor_->box_empty();
        event->simulate_afterwards = SimulateAfterwards();
        event->error_count = logger_->get_error_count();
        event->result_code = StopRequested() ? RESULT_CANCELLED : last_result_;
        worker_->Reports().Add(EventReport(JobReport::OUTPUT, Generation(), event));
    }
    executor_.reset();
    logger_.reset();
}

CheckGCodeThread::CheckGCodeThread(Worker* worker, const wxFileName& file, bool log_execution)
    : InterpreterJob(worker, JobKind::CHECK, file), log_execution_(log_execution)
{
}

ExecutorLog* CheckGCodeThread::CreateExecutor()
{
    auto* executor = new ExecutorLogWnd(logger_.get());
    executor->set_logging(log_execution_);
    executor->set_timing(false); // a check shows no machining time
    return executor;
}

wxString CheckGCodeThread::StartMessage() const
{
    return wxString::FromUTF8(job_start_line(file_.GetFullName().utf8_string(), false));
}

wxString CheckGCodeThread::OutOfMemoryText() const
{
    return _("Not enough memory to check the program.");
}

wxString CheckGCodeThread::FailureText() const
{
    return _("Checking stopped by an internal error: %s");
}

Draw3DThread::Draw3DThread(Worker* worker, const wxFileName& file, bool simulate_afterwards)
    : InterpreterJob(worker, JobKind::DRAW, file), simulate_(simulate_afterwards)
{
    // Read here, on the GUI thread, where the preferences live.
    if (const Preferences* preferences = worker->Context().Prefs())
        rapid_speed_ = preferences->Common().rapidSpeed;
}

ExecutorLog* Draw3DThread::CreateExecutor()
{
    auto* executor =
        new ExecutorView(logger_.get(), environment_->get_feed_speed(), environment_->get_traverse_speed());
    executor->set_rapid_speed(rapid_speed_);
    return executor;
}

wxString Draw3DThread::StartMessage() const
{
    return wxString::FromUTF8(job_start_line(file_.GetFullName().utf8_string(), true));
}

void Draw3DThread::HandOver()
{
    // Whatever was drawn, also before a failure; nothing when the executor
    // was never made (the canvas is emptied then).
    auto event = std::make_unique<PathReadyEvent>();
    event->path = std::make_shared<PreparedPath>();
    if (auto* view = dynamic_cast<ExecutorView*>(executor_.get())) {
        // The canvas only takes the path: its runs and coarser copies are
        // built here, off the GUI thread (a stopped drawing, which Stop
        // waits for, goes without the copies).
        prepare_path(*event->path, view->track_points(), view->box_min(), view->box_max(), !StopRequested(),
                     &view->kind_changes());
    }
    worker_->Reports().Add(EventReport(JobReport::OUTPUT, Generation(), event.release()));
}

wxString Draw3DThread::OutOfMemoryText() const
{
    return _("Not enough memory to draw the program.");
}

wxString Draw3DThread::FailureText() const
{
    return _("Drawing stopped by an internal error: %s");
}

// --- worker ---------------------------------------------------------------

Worker::Worker(WorkerHost* page, const AppContext& context)
    : page_(page), context_(context), reports_([this] { wxQueueEvent(this, new wxThreadEvent(EVT_REPORTS_WAITING)); }),
      reports_timer_(this), watchdog_timer_(this), gcmc_host_(*this, *page), gcmc_(gcmc_host_)
{
    Bind(EVT_REPORTS_WAITING, &Worker::OnReportsWaiting, this);
    Bind(wxEVT_TIMER, &Worker::OnReportsTimer, this, reports_timer_.GetId());
    Bind(wxEVT_TIMER, &Worker::OnWatchdogTimer, this, watchdog_timer_.GetId());
    Bind(EVT_CHECK_FINISHED, &Worker::OnCheckFinished, this);
    Bind(EVT_DRAW_FINISHED, &Worker::OnDrawFinished, this);
    Bind(EVT_PATH_READY, &Worker::OnPathReady, this);
    Bind(EVT_JOB_ENDED, &Worker::OnJobEnded, this);
    Bind(EVT_SIMULATE_PROGRESS, &Worker::OnSimulateProgress, this);
    Bind(EVT_SIMULATE_FINISHED, &Worker::OnSimulateFinished, this);
    // One per kind ended before the GUI thread joins them: no allocation
    // when a job ends, unless many end in between.
    ended_.reserve(static_cast<size_t>(JobKind::COUNT) * 2);
}

Worker::~Worker()
{
    Stop();
    reports_timer_.Stop();
}

void Worker::JoinEndedJobs()
{
    std::vector<WorkerJob*> ended;
    {
        wxCriticalSectionLocker lock(lock_);
        ended = ended_;
        ended_.clear(); // keeps its room: a job's end allocates nothing
    }
    // Each has left its slot as its last act: the join returns at once.
    for (WorkerJob* job : ended) {
        job->Wait();
        delete job;
    }
}

bool Worker::AnyInterpreterJob()
{
    wxCriticalSectionLocker lock(lock_);
    return Slot(JobKind::CHECK) || Slot(JobKind::DRAW) || Slot(JobKind::TRANSFORMATION);
}

bool Worker::IsChecking()
{
    wxCriticalSectionLocker lock(lock_);
    return Slot(JobKind::CHECK) != nullptr;
}

bool Worker::IsDrawing()
{
    wxCriticalSectionLocker lock(lock_);
    return Slot(JobKind::DRAW) != nullptr;
}

bool Worker::IsSimulating()
{
    wxCriticalSectionLocker lock(lock_);
    return Slot(JobKind::SIMULATION) != nullptr;
}

bool Worker::IsTransforming()
{
    wxCriticalSectionLocker lock(lock_);
    return Slot(JobKind::TRANSFORMATION) != nullptr;
}

wxString Worker::PrepareInterpreterJob()
{
    if (AnyInterpreterJob())
        return wxString();
    const wxString path = page_->GetFileForJob();
    if (!path.empty())
        StartNewOutput();
    return path;
}

void Worker::StartNewOutput()
{
    ++output_generation_;
    page_->ClearOutput();
}

bool Worker::RunJob(WorkerJob* job)
{
    page_->StartBusy();
    if (StartJob(job))
        return true;
    page_->StopBusy();
    return false;
}

bool Worker::StartJob(WorkerJob* job)
{
    {
        wxCriticalSectionLocker lock(lock_);
        Slot(job->Kind()) = job;
    }
    if (job->Run() == wxTHREAD_NO_ERROR)
        return true;
    {
        wxCriticalSectionLocker lock(lock_);
        Slot(job->Kind()) = nullptr;
    }
    delete job;
    return false;
}

void Worker::JobEnded(JobKind kind)
{
    try {
        ended_.push_back(Slot(kind));
    } catch (...) {
        // Out of memory: the job is never joined or freed, nothing worse.
    }
    Slot(kind) = nullptr;
    {
        std::lock_guard<std::mutex> count(ended_mutex_);
        ++ended_count_;
    }
    job_ended_.notify_all();
    try {
        reports_.Add(EventReport(JobReport::ALWAYS, 0, new wxThreadEvent(EVT_JOB_ENDED)));
    } catch (...) {
        // Out of memory even now: the indicator keeps turning, nothing worse.
    }
}

void Worker::Check()
{
    const wxString path = PrepareInterpreterJob();
    if (!path.empty() && page_->GetDocumentKind() == 2)
        RunGcmc(path, kGcmcCheck); // GCMC documents are checked through the compiler
    if (path.empty() || page_->GetDocumentKind() != 1)
        return;
    if (!RunJob(new CheckGCodeThread(this, wxFileName(path), page_->LogExecution())))
        wxLogError("Can't create the thread!");
}

void Worker::Draw(bool simulate_afterwards)
{
    const wxString path = PrepareInterpreterJob();
    if (!path.empty() && page_->GetDocumentKind() == 1)
        StartDrawing(path, simulate_afterwards);
    else if (!path.empty() && page_->GetDocumentKind() == 2)
        RunGcmc(path, simulate_afterwards ? kGcmcDrawSimulate : kGcmcDraw);
}

void Worker::StartDrawing(const wxString& path, bool simulate_afterwards)
{
    if (IsDrawing())
        return;
    Stop();
    DiscardSimulationReports();
    TrackPoint none;
    page_->SetSimulationPosition(-1, -1, none);
    if (!RunJob(new Draw3DThread(this, wxFileName(path), simulate_afterwards)))
        page_->AppendOutput(LOG_ERROR, _("Can't create the thread to run simulate"), -1);
}

void Worker::Stop()
{
    {
        wxCriticalSectionLocker lock(lock_);
        for (WorkerJob* job : slots_)
            if (job)
                job->RequestStop();
    }
    // The compiler's group is killed; its end is handled at a watchdog tick.
    gcmc_.Kill();
    for (;;) {
        uint64_t seen;
        {
            std::lock_guard<std::mutex> count(ended_mutex_);
            seen = ended_count_;
        }
        {
            wxCriticalSectionLocker lock(lock_);
            if (std::none_of(std::begin(slots_), std::end(slots_), [](WorkerJob* job) { return job; }))
                break;
        }
        std::unique_lock<std::mutex> count(ended_mutex_);
        job_ended_.wait(count, [&] { return ended_count_ != seen; });
    }
    JoinEndedJobs();
}

// --- reports --------------------------------------------------------------

bool Worker::TakeReports(long max_ms)
{
    const wxLongLong start = wxGetLocalTimeMillis();
    last_take_ = start;
    std::vector<JobReport> batch;
    std::vector<OutputLine> lines;
    int errors = 0;
    const auto flush = [&] {
        if (!lines.empty())
            page_->AppendOutputLines(lines);
        lines.clear();
        // Each error shows the pane again, also after the user closed it.
        for (; errors > 0; --errors)
            page_->ShowOutputForError();
    };
    size_t left = 1;
    while (left > 0 && (wxGetLocalTimeMillis() - start).ToLong() < max_ms) {
        batch.clear();
        left = reports_.Take(batch, REPORTS_PER_LOOK);
        for (JobReport& report : batch) {
            if ((report.channel == JobReport::OUTPUT && report.generation != output_generation_) ||
                (report.channel == JobReport::POSITION && report.generation != position_generation_))
                continue; // a stopped job's, after its successor began
            if (report.event) {
                flush(); // the lines before it come first
                ProcessEvent(*report.event);
                continue;
            }
            lines.push_back({report.level, wxString::FromUTF8(report.text), report.line});
            if (report.level == LOG_ERROR)
                ++errors;
        }
        flush();
    }
    if (left > 0)
        ScheduleReports();
    return left == 0;
}

void Worker::ScheduleReports()
{
    if (!reports_timer_.IsRunning())
        reports_timer_.StartOnce(REPORTS_INTERVAL_MS);
}

void Worker::OnReportsWaiting(wxThreadEvent&)
{
    // Right away after a quiet while; while they keep coming, once per
    // interval, so that a flood leaves the window time to paint and answer.
    if (reports_timer_.IsRunning())
        return;
    const long since = (wxGetLocalTimeMillis() - last_take_).ToLong();
    if (since >= REPORTS_INTERVAL_MS)
        TakeReports();
    else
        reports_timer_.StartOnce(REPORTS_INTERVAL_MS - since);
}

void Worker::OnReportsTimer(wxTimerEvent&)
{
    TakeReports();
}

void Worker::OnCheckFinished(GCMCConversionEvent& event)
{
    const SummaryLine summary = check_summary(event.result_code, event.error_count);
    page_->AppendOutput(summary.level, wxString::FromUTF8(summary.text), -1);
}

void Worker::OnDrawFinished(GCMCConversionEvent& event)
{
    const SummaryLine summary = draw_summary(event.result_code, event.error_count);
    page_->AppendOutput(summary.level, wxString::FromUTF8(summary.text), -1);
    if (event.result_code == RESULT_CANCELLED || event.error_count > 0)
        return;
    page_->ShowStatistics(event);
    IPathView* view = page_->GetPathView();
    if (event.simulate_afterwards && view && !view->GetPath().empty())
        Simulate();
}

void Worker::OnPathReady(PathReadyEvent& event)
{
    IPathView* view = page_->GetPathView();
    if (!view)
        return;
    {
        wxCriticalSectionLocker lock(lock_);
        if (!event.path || event.path->points.empty())
            view->ShowEmptyPath();
        else
            view->TakePreparedPath(*event.path);
    }
    view->RefreshView();
}

void Worker::OnJobEnded(wxThreadEvent&)
{
    JoinEndedJobs();
    // Another job may have started meanwhile: keep the indicator then.
    if (!AnyInterpreterJob())
        page_->StopBusy();
}
