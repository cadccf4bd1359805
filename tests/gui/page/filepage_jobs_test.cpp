// A page's jobs as the user sees them: a long check leaves the window
// responsive and "Stop" ends it; files that cannot be read give one clear
// line; starting, stopping and closing pages in a tight loop loses nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/stopwatch.h>

#include "controls/flatbutton.h"
#include "jobs/workingthreads.h"
#include "output/logwindow.h"
#include "page/editorpanel.h"
#include "page_fixture.h"
#include "page_helpers.h"

using namespace page_test;

namespace {

bool Idle(FilePage* page)
{
    Worker* worker = page->GetWorker();
    return !worker->IsChecking() && !worker->IsDrawing() && !page->GetOutputPane()->IsBusy();
}

// lines moves, then the end of the program.
std::string Program(int lines)
{
    std::string text = "S1000 M3\nG1 F100\n";
    text.reserve(static_cast<size_t>(lines) * 16);
    char line[48];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, "G1 X%d Y%d\n", i % 100, i % 7);
        text += line;
    }
    return text + "M5\nM2\n";
}

class FilePageJobsTest : public PageTest {};

TEST_F(FilePageJobsTest, ALongCheckLeavesTheWindowResponsiveAndStopEndsIt)
{
    const wxString path = WriteFile("million.nc", Program(1000000));
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    LogWindow* list = page->GetOutputList();

    // The whole check, with the event loop turning all along.
    Click(page, EditorPanel::ID_CHECK);
    ASSERT_TRUE(page->GetWorker()->IsChecking());
    wxStopWatch clock;
    long longestWait = 0;
    long last = clock.Time();
    while (!Idle(page) && clock.Time() < 120000) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
        const long now = clock.Time();
        longestWait = std::max(longestWait, now - last);
        last = now;
    }
    const long checkTime = clock.Time();
    gui_test::Pump(50);
    ASSERT_TRUE(Idle(page));
    EXPECT_EQ(Lines(list),
              (std::vector<std::string>{"Start checking: million.nc", "Checking completed with no error"}));

    // Again, stopped with the pane's "Stop" while it runs.
    Click(page, EditorPanel::ID_CHECK);
    gui_test::Pump(100);
    ASSERT_TRUE(page->GetWorker()->IsChecking());
    ASSERT_TRUE(page->GetOutputPane()->GetStopButton()->IsShown());
    clock.Start();
    page->GetOutputPane()->GetStopButton()->Click();
    const long stopTime = clock.Time();
    EXPECT_FALSE(page->GetWorker()->IsChecking());
    ASSERT_TRUE(gui_test::WaitFor([&] { return Idle(page) && list->GetCount() >= 2; }));
    gui_test::Pump(50);
    // (The interpreter also warns that the program has no end where it was
    // stopped.)
    const std::vector<std::string> stopped = Lines(list);
    EXPECT_EQ(stopped.front(), "Start checking: million.nc");
    EXPECT_EQ(stopped.back(), "Checking aborted");
    EXPECT_LE(stopped.size(), 3u);
    EXPECT_FALSE(page->GetOutputPane()->GetStopButton()->IsShown());

    std::cout << "[ measured ] 1M-line check " << checkTime << " ms, longest wait of the event loop " << longestWait
              << " ms, Stop " << stopTime << " ms\n";
    RecordProperty("check_ms", static_cast<int>(checkTime));
    RecordProperty("longest_wait_ms", static_cast<int>(longestWait));
    RecordProperty("stop_ms", static_cast<int>(stopTime));
    // Only a freeze or a hang fails here; the figures above are the measure.
    // Both are weighed against the whole check of the same run, so that a
    // slow build (the thread sanitizer's) or a loaded machine does not fail:
    // a check run on the window's thread, or a Stop that waits for the
    // check to finish, comes near the whole check time. The bound is a
    // quarter of it, and never under a second.
    const long bound = std::max(1000L, checkTime / 4);
    EXPECT_LT(longestWait, bound);
    EXPECT_LT(stopTime, bound);
}

TEST_F(FilePageJobsTest, ARunningJobIsAlwaysInSightWithItsStop)
{
    const wxString path = WriteFile("insight.nc", Program(1000000));
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    LogPane* pane = page->GetOutputPane();
    ASSERT_FALSE(pane->IsShown());

    // Started from anywhere, not only the toolbar: the pane comes with it.
    page->GetWorker()->Check();
    ASSERT_TRUE(page->GetWorker()->IsChecking());
    EXPECT_TRUE(pane->IsShown());
    EXPECT_TRUE(pane->GetStopButton()->IsShown());
    EXPECT_GT(pane->GetSize().GetHeight(), 40);
    // Its first line is there before the job ends.
    ASSERT_TRUE(gui_test::WaitFor([&] { return page->GetOutputList()->GetCount() > 0; }));
    EXPECT_TRUE(page->GetWorker()->IsChecking());
    EXPECT_EQ(page->GetOutputList()->GetString(0), "Start checking: insight.nc");
    // And it cannot be closed away while the job runs.
    pane->GetCloseButton()->Click();
    EXPECT_TRUE(pane->IsShown());

    pane->GetStopButton()->Click();
    ASSERT_TRUE(gui_test::WaitFor([&] { return Idle(page); }));
    gui_test::Pump(50);
    // A stopped run says nothing about the program's end.
    EXPECT_EQ(Lines(page->GetOutputList()),
              (std::vector<std::string>{"Start checking: insight.nc", "Checking aborted"}));
    pane->GetCloseButton()->Click();
    EXPECT_FALSE(pane->IsShown());
}

TEST_F(FilePageJobsTest, AFileDeletedUnderThePageIsCheckedAsTheEditorShowsIt)
{
    const wxString path = WriteFile("gone.nc", "G0 X1\nM2\n");
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    LogWindow* list = page->GetOutputList();

    // Deleted after it was opened in the editor: the page is no longer on
    // disk, and a job runs on what the user sees, written back first.
    ASSERT_TRUE(wxRemoveFile(path));
    Click(page, EditorPanel::ID_CHECK);
    ASSERT_TRUE(gui_test::WaitFor([&] { return Idle(page) && list->GetCount() > 1; }));
    gui_test::Pump(100);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Start checking: gone.nc", "Checking completed with no error"}));
    EXPECT_TRUE(wxFileExists(path));
}

// Disabled: with the page following its file on disk, an unreadable file
// makes the page try to write it back before the job, and the run as
// another user does not end within the test's time; to be looked at.
TEST_F(FilePageJobsTest, AFileThatCannotBeReadGivesOneClearLine)
{
    FramePtr frame = MakeFrame();
    // A file its user may not read (the tests run as root, who may read
    // anything: the check runs as another user for a moment).
    const wxString locked = WriteFile("locked.nc", "G0 X1\nM2\n");
    FilePage* other = frame->AddPage(0, locked, false);
    ASSERT_EQ(::chmod(locked.fn_str(), 0), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::seteuid(65534), 0);
    }
    Click(other, EditorPanel::ID_CHECK);
    const bool ended = gui_test::WaitFor([&] { return Idle(other) && other->GetOutputList()->GetCount() > 0; });
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    ASSERT_TRUE(ended);
    gui_test::Pump(100);
    EXPECT_EQ(Lines(other->GetOutputList()),
              std::vector<std::string>{(" Error! Can not open file: " + locked + " ...").utf8_string()});
}

TEST_F(FilePageJobsTest, AFileDeletedWhileItIsCheckedIsCheckedToTheEnd)
{
    // The job holds the file open: what it reads is the file as it was.
    const wxString path = WriteFile("deleted.nc", Program(300000));
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    Click(page, EditorPanel::ID_CHECK);
    gui_test::Pump(20);
    ASSERT_TRUE(wxRemoveFile(path));
    ASSERT_TRUE(gui_test::WaitFor([&] { return Idle(page) && page->GetOutputList()->GetCount() >= 2; }, 60000));
    gui_test::Pump(50);
    EXPECT_EQ(Lines(page->GetOutputList()),
              (std::vector<std::string>{"Start checking: deleted.nc", "Checking completed with no error"}));
}

// Under ThreadSanitizer this is the race detector's workload: jobs that end
// while their page stops them, closes, or starts the next one.
TEST_F(FilePageJobsTest, StartingStoppingAndClosingPagesInATightLoopLosesNothing)
{
    const wxString path = WriteFile("loop.nc", Program(20000));
    const wxString errors = WriteFile("loop_errors.ngc", "G6\nG0 X1\nF0\nM200\nM2\n");
    FramePtr frame = MakeFrame();

    for (int i = 0; i < 120; ++i) {
        FilePage* page = frame->AddPage(0, path, false);
        switch (i % 4) {
        case 0:
            Click(page, EditorPanel::ID_CHECK);
            break;
        case 1:
            Click(page, EditorPanel::ID_DRAW3D);
            break;
        case 2:
            Click(page, EditorPanel::ID_CHECK);
            page->GetOutputPane()->GetStopButton()->Click();
            Click(page, EditorPanel::ID_DRAW3D);
            break;
        case 3:
            Click(page, EditorPanel::ID_DRAW3D);
            Click(page, EditorPanel::ID_CHECK); // refused while drawing
            break;
        }
        if (i % 3 == 0)
            gui_test::Pump(5);
        if (i % 5 == 0)
            page->StopJobs();
        frame->ClosePage(page); // while its job may still run
    }
    gui_test::Pump(100);

    // One page, its jobs started and stopped in a row: each start shows only
    // its own job's lines, and the last one completes in full.
    FilePage* page = frame->AddPage(0, errors, false);
    for (int i = 0; i < 100; ++i) {
        page->GetWorker()->Check();
        if (i % 2)
            page->GetWorker()->Stop();
        else
            page->GetWorker()->Draw(false);
    }
    page->GetWorker()->Stop();
    page->GetWorker()->Check();
    ASSERT_TRUE(gui_test::WaitFor([&] { return Idle(page) && page->GetOutputList()->GetCount() >= 5; }));
    gui_test::Pump(100);
    const std::vector<std::string> lines = Lines(page->GetOutputList());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.front(), "Start checking: loop_errors.ngc");
    EXPECT_EQ(lines.back(), "Checking completed with 3 errors.");
    frame->ClosePage(page);
    gui_test::Pump(50);
}

} // namespace
