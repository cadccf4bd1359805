// Keys pressed for real in the main frame: indentation with Tab, go to line,
// the caret's position on the page, and the frame's shortcuts while the
// welcome page has the focus.
#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "appframe_fixture.h"
#include "page/editorpanel.h"
#include "welcome/welcomewnd.h"

using frame_test::FrameTest;

namespace {

class FrameKeysTest : public FrameTest {
protected:
    // Without a window manager the keys go to the window under the pointer:
    // the pointer goes there and clicks, then the focus is waited for.
    void ClickInto(wxWindow* window, const wxPoint& point)
    {
        sim.MouseMove(window->ClientToScreen(point));
        gui_test::Pump(30);
        sim.MouseClick();
        gui_test::Pump(50);
    }
    Edit* OpenAndFocus(const std::string& text)
    {
        const wxString path = MakeFile("keys.nc", text);
        EXPECT_TRUE(frame->OpenFile(path, false));
        Edit* edit = EditorOf(frame->FindPage(path));
        if (!edit)
            return nullptr;
        gui_test::Pump(100);
        ClickInto(edit, wxPoint(edit->GetClientSize().x / 2, edit->GetClientSize().y / 2));
        EXPECT_TRUE(gui_test::WaitFor([&] { return wxWindow::FindFocus() == edit; }, 2000));
        return edit;
    }

    wxUIActionSimulator sim;
};

} // namespace

TEST_F(FrameKeysTest, TabAndShiftTabIndentAsTheSettingsSay)
{
    Edit* edit = OpenAndFocus("G0 X1\nG1 X2\nG1 X3\n");
    ASSERT_NE(edit, nullptr);
    const int step = edit->GetIndent() > 0 ? edit->GetIndent() : edit->GetTabWidth();
    ASSERT_GT(step, 0);

    // At a line start: indentation of spaces, not a tab character.
    edit->GotoPos(0);
    sim.Char(WXK_TAB);
    ASSERT_TRUE(gui_test::WaitFor([&] { return edit->GetLineIndentation(0) == step; }, 2000));
    EXPECT_EQ(edit->GetText().Find('\t'), wxNOT_FOUND);
    EXPECT_EQ(edit->GetCurrentPos(), step);

    // A selection of lines moves as a block, both ways.
    edit->SetSelection(edit->PositionFromLine(1), edit->PositionFromLine(3));
    sim.Char(WXK_TAB);
    ASSERT_TRUE(gui_test::WaitFor([&] { return edit->GetLineIndentation(2) == step; }, 2000));
    EXPECT_EQ(edit->GetLineIndentation(1), step);
    EXPECT_EQ(edit->GetLine(1).Trim(false), "G1 X2\n");
    sim.Char(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(gui_test::WaitFor([&] { return edit->GetLineIndentation(2) == 0; }, 2000));
    EXPECT_EQ(edit->GetLineIndentation(1), 0);
    EXPECT_EQ(edit->GetLineIndentation(0), step);
    // Shift+Tab on the first line takes its indentation away.
    edit->GotoPos(edit->GetLineIndentPosition(0));
    sim.Char(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(gui_test::WaitFor([&] { return edit->GetLineIndentation(0) == 0; }, 2000));
    EXPECT_EQ(edit->GetText(), "G0 X1\nG1 X2\nG1 X3\n");
    EXPECT_EQ(wxWindow::FindFocus(), edit); // the focus stayed in the editor
}

TEST_F(FrameKeysTest, CtrlGGoesToTheLineAndThePageShowsTheCaretPosition)
{
    std::vector<std::pair<int, int>> asked;
    int answerLine = 4;
    LineNumberQueryHook query([&](int current, int last) {
        asked.push_back({current, last});
        return answerLine;
    });
    Edit* edit = OpenAndFocus("G0 X1\nG1 X2\nG1 X3\nG1 X4\nG1 Y5\n");
    ASSERT_NE(edit, nullptr);
    edit->GotoPos(0);
    gui_test::Pump(50);
    auto* panel = dynamic_cast<EditorPanel*>(edit->GetParent());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(gui_test::WaitFor([&] { return panel->GetPositionLabel()->GetLabel() == "Line 1, Column 1"; }, 2000));

    sim.Char('g', wxMOD_CONTROL);
    ASSERT_TRUE(gui_test::WaitFor([&] { return edit->GetCurrentLine() == 3; }, 2000));
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 6}}));
    sim.Char(WXK_RIGHT);
    sim.Char(WXK_RIGHT);
    EXPECT_TRUE(gui_test::WaitFor([&] { return panel->GetPositionLabel()->GetLabel() == "Line 4, Column 3"; }, 2000))
        << panel->GetPositionLabel()->GetLabel();

    // Cancelled: the caret stays.
    answerLine = -1;
    sim.Char('g', wxMOD_CONTROL);
    ASSERT_TRUE(gui_test::WaitFor([&] { return asked.size() == 2u; }, 2000));
    EXPECT_EQ(edit->GetCurrentLine(), 3);
}

TEST_F(FrameKeysTest, ShortcutsWorkWhileTheWelcomePageHasTheFocus)
{
    WelcomeWnd* welcome = frame->GetWelcome();
    ASSERT_NE(welcome, nullptr);
    Book()->SetSelection(Book()->GetPageIndex(welcome));
    gui_test::Pump(100);
    // The pointer over the page, away from its buttons (without a window
    // manager the keys go to the window under it), and the page given the
    // keyboard as a click there gives it.
    const wxPoint empty(welcome->GetClientSize().x / 2, welcome->GetClientSize().y * 4 / 5);
    sim.MouseMove(welcome->ClientToScreen(empty));
    gui_test::Pump(30);
    welcome->SetFocus();
    // (The page or one of its buttons.)
    const auto onWelcome = [welcome] {
        for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
            if (w == welcome)
                return true;
        return false;
    };
    ASSERT_TRUE(gui_test::WaitFor(onWelcome, 2000))
        << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"no focus");
    const size_t pages = Pages();

    sim.Char('n', wxMOD_CONTROL);
    ASSERT_TRUE(gui_test::WaitFor([&] { return Pages() == pages + 1; }, 2000));

    // Ctrl+O and Ctrl+Q go the same way (modal dialog, end of the program);
    // F10 opens the menu bar, which a display without a window manager
    // does not report: both are left to the hand check.
}
