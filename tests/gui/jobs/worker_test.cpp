// The worker and its check and draw jobs, with a page stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include <wx/filename.h>
#include <wx/utils.h>

#include "gui_test_support.h"
#include "jobs/workerhost.h"
#include "jobs/workingthreads.h"
#include "settings_sandbox.h"

using namespace Interpreter;

namespace {

// Line is one output line as the host received it. line is -1 when the message belongs to no
// program line, as the failure test expects.
struct Line {
    int kind;
    wxString text;
    int line;
};

// FakeView stands in for the canvas. It keeps the last handed-over path and box and counts
// handovers. Simulation calls change nothing.
class FakeView : public IPathView {
public:
    void TakePath(TrackPath& points, const Coords& lo, const Coords& hi) override
    {
        // swap leaves the caller's vector holding the view's previous path.
        path.swap(points);
        box_min = lo;
        box_max = hi;
        ++handovers;
    }
    void ShowEmptyPath() override
    {
        path.clear();
        box_min = Coords(0, 0, 0);
        // This fixed box is what the missing-file test recognises an empty drawing by.
        box_max = Coords(1000, 1000, 300);
        ++handovers;
    }
    const TrackPath& GetPath() const override { return path; }
    int GetSimulatedIndex() const override { return -1; }
    void SetSimulatedPosition(int64_t, const TrackPoint&) override {}
    void RefreshView() override {}

    TrackPath path;
    Coords box_min, box_max;
    int handovers = 0;
};

// FakePage stands in for a file page. It records every output line, counts the error displays and
// statistics, and tracks whether it is busy. The document kind is always 1, and execution is never
// logged.
class FakePage : public WorkerHost {
public:
    // The job reads the program from whatever file the test last set, so a worker can run another
    // program without being rebuilt.
    wxString GetFileForJob() override { return file; }
    int GetDocumentKind() const override { return 1; }
    bool LogExecution() const override { return false; }
    void ClearOutput() override { lines.clear(); }
    void AppendOutput(int kind, const wxString& text, int line) override { lines.push_back({kind, text, line}); }
    void ShowOutputForError() override { ++shown_for_error; }
    void StartBusy() override { busy = true; }
    void StopBusy() override { busy = false; }
    IPathView* GetPathView() override { return &view; }
    void ShowStatistics(const GCMCConversionEvent& e) override
    {
        ++statistics;
        cutting = e.cutting_length;
    }
    void OpenConvertedFile(const wxString&) override {}
    void InsertConvertedFile(const wxString&) override {}
    void SetSimulationPosition(int, int, const TrackPoint&) override {}

    bool Has(const wxString& text) const
    {
        for (const Line& l : lines)
            if (l.text == text)
                return true;
        return false;
    }

    wxString file;
    std::vector<Line> lines;
    FakeView view;
    int shown_for_error = 0;
    int statistics = 0;
    double cutting = 0;
    bool busy = false;
};

wxString WriteProgram(const wxString& name, const std::string& text)
{
    const wxString path = wxFileName::GetTempDir() + "/" + name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the path is returned. An existing file of that name is overwritten.
    std::ofstream(path.utf8_string()) << text;
    return path;
}

// An executor that fails at its third straight move, the way a job fails
// when memory runs out or a fault is found on its thread.
enum class Failure { OUT_OF_MEMORY, INTERNAL };

// The messages of the two exceptions show up in the expected output. "boom" ends the
// internal-error lines.
[[noreturn]] void Fail(Failure failure)
{
    if (failure == Failure::OUT_OF_MEMORY)
        throw std::bad_alloc();
    throw std::runtime_error("boom");
}

// FailingExecutor wraps any executor and counts straight feeds. On the third feed it throws before
// the base class sees the move, so exactly two moves go through.
template <class Base>
class FailingExecutor : public Base {
public:
    // The failure kind comes first, and all other arguments go unchanged to Base's constructor.
    template <class... Args>
    FailingExecutor(Failure failure, Args&&... args) : Base(std::forward<Args>(args)...), failure_(failure)
    {
    }
    void straight_feed(const Coords& target) override
    {
        if (++moves_ == 3)
            Fail(failure_);
        Base::straight_feed(target);
    }

private:
    Failure failure_;
    int moves_ = 0;
};

// Puts a failing executor of the same kind in place of the job's own.
JobExecutorHook FailingExecutors(Failure failure)
{
    // The hook is given the executor the job made, and drops it for a failing one. A view executor
    // is replaced by a failing view executor and anything else by a failing log executor. The hook
    // applies while the returned object lives.
    return JobExecutorHook(
        [failure](std::unique_ptr<ExecutorLog> made, ILogger* logger) -> std::unique_ptr<ExecutorLog> {
            if (dynamic_cast<ExecutorView*>(made.get()))
                return std::make_unique<FailingExecutor<ExecutorView>>(failure, logger, 100.0, 1000.0);
            return std::make_unique<FailingExecutor<ExecutorLogWnd>>(failure, logger);
        });
}

// LongProgram's 300000 moves keep a check running long enough to be stopped mid-way. The file is
// written once and cached in a static, so later calls reuse the same path.
wxString LongProgram()
{
    static wxString path;
    if (path.empty()) {
        std::string text = "S1000 M3\nG1 F100\n";
        for (int i = 0; i < 300000; ++i)
            text += "G1 X" + std::to_string(i % 100) + " Y1\n";
        text += "M5\nM2\n";
        path = WriteProgram("brelvo_worker_long.ngc", text);
    }
    return path;
}

TEST(Worker, CheckReportsErrorsAndTheSummary)
{
    FakePage page;
    page.file = WriteProgram("brelvo_worker_errors.ngc", "G6\nG0 X1\nF0\nM200\nM2\n");
    Worker worker(&page, gui_test::Context());
    worker.Check();
    // Lines reach the page through the event loop after the job thread ends, so the wait also
    // requires all five.
    ASSERT_TRUE(gui_test::WaitFor([&] { return !worker.IsChecking() && !page.busy && page.lines.size() >= 5; }));
    // The extra pump lets any surplus line arrive, so that the exact count below would catch it.
    gui_test::Pump(50);
    ASSERT_EQ(page.lines.size(), 5u);
    EXPECT_EQ(page.lines[0].text, "Start checking: brelvo_worker_errors.ngc");
    EXPECT_EQ(page.lines[1].line, 1);
    EXPECT_EQ(page.lines[1].kind, LOG_ERROR);
    EXPECT_EQ(page.lines[2].line, 3);
    EXPECT_EQ(page.lines[3].text, "M code greater than 199: M200");
    EXPECT_EQ(page.lines[4].text, "Checking completed with 3 errors.");
    EXPECT_EQ(page.lines[4].kind, LOG_SUMMARY_ERROR);
    // The output is shown once for each error line.
    EXPECT_EQ(page.shown_for_error, 3);
}

TEST(Worker, CleanCheckAndSingularSummary)
{
    FakePage page;
    // One worker runs two checks in a row. The summary's wording changes between no error and a
    // single error.
    Worker worker(&page, gui_test::Context());
    page.file = WriteProgram("brelvo_worker_clean.ngc", "G0 X1\nM2\n");
    worker.Check();
    ASSERT_TRUE(gui_test::WaitFor([&] { return page.Has("Checking completed with no error"); }));
    page.file = WriteProgram("brelvo_worker_one.ngc", "G6\nM2\n");
    worker.Check();
    ASSERT_TRUE(gui_test::WaitFor([&] { return page.Has("Checking completed with 1 error."); }));
}

TEST(Worker, MissingFileGivesOneLineAndNoSummary)
{
    FakePage page;
    page.file = "/nonexistent/brelvo/missing.ngc";
    Worker worker(&page, gui_test::Context());
    worker.Draw(false);
    ASSERT_TRUE(gui_test::WaitFor([&] { return !worker.IsDrawing() && !page.busy; }));
    gui_test::Pump(50);
    ASSERT_EQ(page.lines.size(), 1u);
    // Failing to open the file gives this one line and ends the job without a summary or
    // statistics.
    EXPECT_EQ(page.lines[0].text, "Can not open file: /nonexistent/brelvo/missing.ngc ...");
    EXPECT_EQ(page.statistics, 0);
    // The drawing still empties the canvas.
    EXPECT_EQ(page.view.handovers, 1);
    EXPECT_EQ(page.view.box_max, Coords(1000, 1000, 300));
}

TEST(Worker, DrawingHandsOverThePathAndWidensAFlatBox)
{
    FakePage page;
    page.file = WriteProgram("brelvo_worker_draw.ngc", "G0 X0 Y0 Z-1\nG1 X10 Y5 F100\nM2\n");
    Worker worker(&page, gui_test::Context());
    worker.Draw(false);
    ASSERT_TRUE(gui_test::WaitFor([&] { return page.Has("Drawing completed"); }));
    // Two points: the rapid to Z-1 and the feed to X10 Y5.
    EXPECT_EQ(page.view.path.size(), 2u);
    // All points share Z = -1, so the box is flat in Z. It is widened by 0.5 on each side, to -1.5
    // … -0.5.
    EXPECT_EQ(page.view.box_min, Coords(0, 0, -1.5));
    EXPECT_EQ(page.view.box_max, Coords(10, 5, -0.5));
    EXPECT_EQ(page.statistics, 1);
    // Only the feed move counts as cutting: from (0,0) to (10,5) it is √125, about 11.18 mm.
    EXPECT_NEAR(page.cutting, std::hypot(10.0, 5.0), 1e-9);
}

TEST(Worker, StopEndsALongCheckQuickly)
{
    FakePage page;
    page.file = LongProgram();
    Worker worker(&page, gui_test::Context());
    worker.Check();
    gui_test::Pump(20);
    const wxLongLong start = wxGetLocalTimeMillis();
    // Stop waits for the job to end, which is why IsChecking is already false right after it
    // returns.
    worker.Stop();
    EXPECT_FALSE(worker.IsChecking());
    EXPECT_LT((wxGetLocalTimeMillis() - start).ToLong(), 10000); // generous: only a hang must fail here
    // The abort line still comes through the event loop, and no completion summary comes with it.
    ASSERT_TRUE(gui_test::WaitFor([&] { return page.Has("Checking aborted"); }));
    EXPECT_FALSE(page.Has("Checking completed with no error"));
}

TEST(Worker, AJobThatFailsReportsOneLineAndEndsNormally)
{
    struct Case {
        bool draw;
        Failure failure;
        const char* line;
    };
    // Each of check and draw, crossed with each kind of failure, gives one fixed line.
    const Case cases[] = {
        {false, Failure::OUT_OF_MEMORY, "Not enough memory to check the program."},
        {true, Failure::OUT_OF_MEMORY, "Not enough memory to draw the program."},
        {false, Failure::INTERNAL, "Checking stopped by an internal error: boom"},
        {true, Failure::INTERNAL, "Drawing stopped by an internal error: boom"},
    };
    const wxString program =
        WriteProgram("brelvo_worker_failing.ngc", "S1000 M3\nG1 X1 F100\nG1 X2\nG1 X3\nG1 X4\nM5\nM2\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        FakePage page;
        page.file = program;
        Worker worker(&page, gui_test::Context());
        {
            // The hook lives only in this block, so the follow-up check below runs with the job's
            // own executor.
            const JobExecutorHook failing = FailingExecutors(c.failure);
            if (c.draw)
                worker.Draw(false);
            else
                worker.Check();
            // The job ends normally and gives its slot back.
            ASSERT_TRUE(gui_test::WaitFor([&] { return !worker.IsChecking() && !worker.IsDrawing() && !page.busy; }));
        }
        gui_test::Pump(50);
        // The output has only two lines, the start line and the failure line, with no summary.
        ASSERT_EQ(page.lines.size(), 2u);
        EXPECT_EQ(page.lines[1].text, c.line);
        EXPECT_EQ(page.lines[1].kind, LOG_ERROR);
        EXPECT_EQ(page.lines[1].line, -1);
        EXPECT_EQ(page.shown_for_error, 1);
        EXPECT_EQ(page.statistics, 0);
        if (c.draw) {
            // What was drawn before the failure reaches the canvas.
            EXPECT_EQ(page.view.handovers, 1);
            // The two moves before the failure.
            EXPECT_EQ(page.view.path.size(), 2u);
        }
        // Stop finds nothing gone, and the next job runs as usual.
        worker.Stop();
        // The same worker and program now complete a clean check. This shows the failed job left
        // the worker able to run again.
        worker.Check();
        ASSERT_TRUE(gui_test::WaitFor([&] { return page.Has("Checking completed with no error"); }));
    }
}

TEST(Worker, AStoppedJobsLateReportsNeverReachTheNextJobsOutput)
{
    FakePage page;
    page.file = LongProgram();
    Worker worker(&page, gui_test::Context());
    // Each round starts a check, sometimes pumps 5 ms and stops it, then starts and stops a draw
    // of a long or short program. This leaves stopped jobs with reports still in flight.
    for (int i = 0; i < 20; ++i) {
        worker.Check();
        gui_test::Pump(i % 3 == 0 ? 5 : 0);
        worker.Stop(); // its "Checking aborted" is still on its way
        page.file = i % 2 ? LongProgram() : WriteProgram("brelvo_worker_next.ngc", "G0 X1\nM2\n");
        worker.Draw(false);
        worker.Stop();
        page.file = LongProgram();
    }
    // The last program has one error, so a clean run gives exactly three lines.
    page.file = WriteProgram("brelvo_worker_last.ngc", "G6\nM2\n");
    worker.Check();
    ASSERT_TRUE(gui_test::WaitFor([&] { return !worker.IsChecking() && !page.busy && page.lines.size() >= 3; }));
    gui_test::Pump(100);
    // Three lines, from this check alone. Any late line from the forty stopped jobs would change
    // this count or the first line's text.
    ASSERT_EQ(page.lines.size(), 3u);
    EXPECT_EQ(page.lines[0].text, "Start checking: brelvo_worker_last.ngc");
    EXPECT_EQ(page.lines[2].text, "Checking completed with 1 error.");
}

TEST(Worker, LinesArriveWhileTheJobRunsInOrderAndAFloodDoesNotStallTheLoop)
{
    // An executor that writes a line per move, and waits on its 3rd move
    // until the test has seen the first lines arrive.
    static std::atomic<bool> release{false};
    // The static keeps its value between runs of the test in one process, so it is reset here.
    release = false;
    // Chatty writes "move N" for each straight feed. On the third move it spins until the test
    // releases it or the job is cancelled.
    class Chatty : public ExecutorLogWnd {
    public:
        using ExecutorLogWnd::ExecutorLogWnd;
        void straight_feed(const Coords& target) override
        {
            ++moves_;
            logger_->log_message(LOG_INFO, current_line_, ("move " + std::to_string(moves_)).c_str());
            // is_cancelled lets Stop break the wait, so a test that fails early does not hang on
            // teardown.
            while (moves_ == 3 && !release && !is_cancelled())
                wxMilliSleep(1);
            ExecutorLogWnd::straight_feed(target);
        }

    private:
        int moves_ = 0;
    };
    const JobExecutorHook chatty([](std::unique_ptr<ExecutorLog>, ILogger* logger) -> std::unique_ptr<ExecutorLog> {
        return std::make_unique<Chatty>(logger);
    });
    // The feed on a line of its own: a G1 without axis words is a move too.
    std::string text = "S1000 M3 F100\n";
    // 100000 feeds make a flood of lines while the job runs.
    const int moves = 100000;
    for (int i = 0; i < moves; ++i)
        text += "G1 X" + std::to_string(i % 10) + "\n";
    FakePage page;
    page.file = WriteProgram("brelvo_worker_chatty.ngc", text + "M5\nM2\n");
    Worker worker(&page, gui_test::Context());
    worker.Check();
    // "move 2" arriving while move 3 is held shows that lines flow during the job, not only when
    // it ends.
    ASSERT_TRUE(gui_test::WaitFor([&] { return page.Has("move 2"); }));
    EXPECT_TRUE(worker.IsChecking()) << "the lines came only after the job";
    release = true;

    // longest is the largest gap between two polls of the condition. A long gap means the event
    // loop was blocked in one go.
    long longest = 0;
    const wxLongLong released = wxGetLocalTimeMillis();
    wxLongLong last = released;
    ASSERT_TRUE(gui_test::WaitFor(
        [&] {
            const wxLongLong now = wxGetLocalTimeMillis();
            longest = std::max(longest, (now - last).ToLong());
            last = now;
            return !worker.IsChecking() && !page.busy;
        },
        60000));
    gui_test::Pump(50);
    // One line per move, plus the start line and the summary.
    ASSERT_EQ(page.lines.size(), static_cast<size_t>(moves) + 2);
    for (int i : {1, 2, 3, moves / 2, moves})
        EXPECT_EQ(page.lines[i].text, "move " + std::to_string(i));
    EXPECT_EQ(page.lines.back().text, "Checking completed with no error");
    // Only a freeze fails here, weighed against the whole run so that a slow
    // build (the thread sanitizer's) or a loaded machine does not: lines
    // handled in one go on the window's thread come near the whole time.
    const long whole = (last - released).ToLong();
    // For example, a run of 10 s allows a gap of 2500 ms, while any run under 4 s still allows
    // 1000 ms.
    EXPECT_LT(longest, std::max(1000L, whole / 4)) << "the run took " << whole << " ms";
}

TEST(Worker, StartStopAndDestroyInATightLoop)
{
    const wxString program = LongProgram();
    // Rounds alternate check and draw. Every third round pumps first and every fourth stops
    // explicitly. Most rounds leave a job running when the worker is destroyed.
    for (int i = 0; i < 100; ++i) {
        auto page = std::make_unique<FakePage>();
        page->file = program;
        auto worker = std::make_unique<Worker>(page.get(), gui_test::Context());
        if (i % 2)
            worker->Check();
        else
            worker->Draw(false);
        if (i % 3 == 0)
            gui_test::Pump(5);
        if (i % 4 == 0)
            worker->Stop();
        worker.reset(); // closes the page while the job may still run
        // The page goes after the worker, so the worker never outlives its host.
        page.reset();
    }
    // The pump delivers any events the destroyed workers left behind. The test passes if nothing
    // crashes.
    gui_test::Pump(100);
}

} // namespace
