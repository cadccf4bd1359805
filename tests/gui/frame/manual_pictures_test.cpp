// Not a check: makes the pictures of the user manual from the real main
// frame. Disabled in the normal run; scripts/make-manual-pictures.sh runs it
// and copies the pictures into data/resources/manual/images.
#include <gtest/gtest.h>

#include "appframe_fixture.h"
#include "jobs/workingthreads.h"
#include "output/logpane.h"
#include "page/filepage.h"

using frame_test::FrameTest;

namespace {

bool Idle(FilePage* page)
{
    Worker* worker = page->GetWorker();
    return !worker->IsChecking() && !worker->IsDrawing() && !page->GetOutputPane()->IsBusy();
}

} // namespace

TEST_F(FrameTest, DISABLED_ManualPictures)
{
    frame->SetSize(1100, 700);
    frame->Layout();
    const wxString sample = wxString(gui_test::SourceDir()) + "/data/samples/bracket.ngc";
    ASSERT_TRUE(frame->OpenFile(sample, false));
    FilePage* page = frame->GetCurrentFilePage();
    ASSERT_NE(page, nullptr);
    gui_test::Pump(300);
    gui_test::Screenshot(frame, "main-window");

    page->GetWorker()->Check();
    ASSERT_TRUE(gui_test::WaitFor([&] { return Idle(page); }));
    gui_test::Pump(300);
    gui_test::Screenshot(frame, "checked");

    page->GetWorker()->Draw(false);
    ASSERT_TRUE(gui_test::WaitFor([&] { return Idle(page); }));
    gui_test::Pump(500);
    gui_test::Screenshot(frame, "view3d");
}
