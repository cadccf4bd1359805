// The main window's size and place: most of the screen at a first start,
// then where the user left it.
#include <gtest/gtest.h>

#include <wx/display.h>

#include "appframe_fixture.h"
#include "view3d/view3d.h"
#include "view3d/view3dpanel.h"

using frame_test::FrameTest;

namespace {

class FrameGeometryTest : public FrameTest {};

} // namespace

TEST_F(FrameGeometryTest, AFirstStartTakesMostOfTheScreenThenTheWindowComesBackAsItWasLeft)
{
    const wxRect screen = wxDisplay(0u).GetClientArea();
    ASSERT_GT(screen.width, 0);
    EXPECT_EQ(frame->GetSize(), wxSize(screen.width * 9 / 10, screen.height * 9 / 10));

    frame->SetSize(wxRect(40, 30, 900, 600));
    gui_test::Pump(100);
    frame->StoreWindowGeometry();
    data.Restart();

    std::unique_ptr<AppFrame, gui_test::DestroyWindow> next(new AppFrame(gui_test::Context(), "Brelvo", false));
    next->Show();
    gui_test::Pump(100);
    EXPECT_EQ(next->GetSize(), wxSize(900, 600));
    EXPECT_EQ(next->GetPosition(), wxPoint(40, 30));
}

// The pane managers lay the window out on a resize and leave the painting to
// the toolkit's next frame: painting at each step of the layout drew the
// editor six times and the 3D view ten times per resize.
TEST_F(FrameGeometryTest, AResizeLaysThePageOutWithoutPaintingItAtEachStep)
{
    OnlyDocuments();
    ASSERT_TRUE(frame->OpenFile(MakeFile("resize.ngc", "G0 X0 Y0\nG1 X10 Y10 F100\n"), false));
    FilePage* page = frame->GetCurrentFilePage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetViewPanel(), nullptr);
    frame->SetSize(wxRect(20, 20, 1000, 700));
    gui_test::Pump(200);

    int editorPaints = 0;
    int viewPaints = 0;
    auto counter = [](int& paints) {
        return [&paints](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        };
    };
    page->GetEditor()->Bind(wxEVT_PAINT, counter(editorPaints));
    page->GetViewPanel()->GetCanvas()->Bind(wxEVT_PAINT, counter(viewPaints));
    const wxSize before = page->GetSize();
    frame->SetSize(wxRect(20, 20, 900, 640));
    // Only the notebook's own tab bar still paints the window while it is
    // laid out.
    EXPECT_LE(editorPaints, 1);
    EXPECT_LE(viewPaints, 1);

    // The page takes the new size.
    gui_test::Pump(200);
    EXPECT_EQ(page->GetSize(), before - wxSize(100, 60));
    EXPECT_GT(page->GetEditor()->GetSize().x, 0);
}
