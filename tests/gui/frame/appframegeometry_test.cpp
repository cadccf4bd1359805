// The main window's size and place: most of the screen at a first start,
// then where the user left it.
#include <gtest/gtest.h>

#include <wx/display.h>

#include "appframe_fixture.h"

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

    std::unique_ptr<AppFrame, gui_test::DestroyWindow> next(new AppFrame("Brelvo", false));
    next->Show();
    gui_test::Pump(100);
    EXPECT_EQ(next->GetSize(), wxSize(900, 600));
    EXPECT_EQ(next->GetPosition(), wxPoint(40, 30));
}
