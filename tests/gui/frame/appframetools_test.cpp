// The "&Tools" menu of the main frame: its commands only for G-code pages,
// a transformation from the menu to the new document, and the expression
// calculator refusing expressions that do not compile.
#include <gtest/gtest.h>

#include <functional>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "appframe_fixture.h"
#include "commands/commandids.h"
#include "jobs/workingthreads.h"
#include "prefs/configpathguard.h"

using frame_test::FrameTest;

namespace {

class ToolsMenuTest : public FrameTest {
protected:
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        return event.GetEnabled();
    }
    // Runs a command whose dialog comes up modally; fill() sets its fields
    // before OK is pressed.
    void CommandWithDialog(int id, const wxString& dialogName, const std::function<void(wxDialog&)>& fill)
    {
        // CallAfter queues the dialog work because the menu command below blocks inside the
        // dialog's modal loop. That loop handles the queued call once the dialog is up, and the
        // call finds the dialog by its window name.
        wxTheApp->CallAfter([=] {
            auto* dialog = dynamic_cast<wxDialog*>(wxWindow::FindWindowByName(dialogName));
            // An ASSERT inside the lambda only returns from the lambda. A missing dialog fails the
            // test without calling fill or pressing OK.
            ASSERT_NE(dialog, nullptr);
            fill(*dialog);
            // OK is sent as a button event, so the dialog's own OK handling decides whether the
            // dialog ends. The expression test relies on this to see the dialog refuse.
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            dialog->GetEventHandler()->ProcessEvent(ok);
        });
        // This call is synchronous. It returns only after the dialog has closed and the command
        // has run or started its work.
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
};

} // namespace

TEST_F(ToolsMenuTest, CommandsOnlyForGCodePages)
{
    OnlyDocuments();
    for (int id : {ID_CMD_TRANSFORM, ID_CMD_ROTATE, ID_CMD_EXPRESSION})
        EXPECT_FALSE(Enabled(id)) << id;
    // The first argument picks the page kind. With kind 2 the three commands stay disabled, and
    // with kind 1 they are enabled, as the loops check.
    frame->NewFile(2, wxString(), false);
    for (int id : {ID_CMD_TRANSFORM, ID_CMD_ROTATE, ID_CMD_EXPRESSION})
        EXPECT_FALSE(Enabled(id)) << id;
    frame->NewFile(1, wxString(), false);
    for (int id : {ID_CMD_TRANSFORM, ID_CMD_ROTATE, ID_CMD_EXPRESSION})
        EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(ToolsMenuTest, TransformIntoANewDocument)
{
    OnlyDocuments();
    ASSERT_TRUE(frame->OpenFile(MakeFile("part.ngc", "G1 X1 Y2\nG1 X3\n"), false));
    // The page count is taken before the command, because the result's page is expected at index
    // pages, just past the source.
    const size_t pages = Pages();
    CommandWithDialog(ID_CMD_TRANSFORM, "mathSimpleDlg", [](wxDialog& dialog) {
        dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByName("X", &dialog))->SetValue(true);
        dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("value", &dialog))->SetValue("10");
        dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByName("toNewFile", &dialog))->SetValue(true);
    });
    // The result arrives later than the dialog's close, so the test polls until exactly one page
    // has been added.
    ASSERT_TRUE(gui_test::WaitFor([&] { return Pages() == pages + 1; }));
    // An offset of 10 on X only turns X1 into X11 and X3 into X13, and leaves Y2 as it is.
    EXPECT_EQ(EditorOf(int(pages))->GetText(), "G1 X11 Y2\nG1 X13\n");
    // The source page keeps its text, because toNewFile sends the result elsewhere.
    EXPECT_EQ(EditorOf(int(pages - 1))->GetText(), "G1 X1 Y2\nG1 X3\n");
    EXPECT_TRUE(shown.empty());
}

TEST_F(ToolsMenuTest, RotateInTheSameDocument)
{
    OnlyDocuments();
    ASSERT_TRUE(frame->OpenFile(MakeFile("part.ngc", "G1 X10 Y0\n"), false));
    const size_t pages = Pages();
    CommandWithDialog(ID_CMD_ROTATE, "rotateDlg", [](wxDialog& dialog) {
        // A 90-degree turn about the origin takes X10 Y0 to X0 Y10, as the wait below expects.
        dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("angle", &dialog))->SetValue("90");
        dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByName("toNewFile", &dialog))->SetValue(false);
    });
    Edit* editor = EditorOf(int(pages - 1));
    ASSERT_TRUE(gui_test::WaitFor([&] { return editor->GetText() == "G1 X0 Y10\n"; }));
    // With toNewFile off, no page is added and the source editor gets the new text.
    EXPECT_EQ(Pages(), pages);
    // The whole rotation is one undo step, so a single Undo restores the original line.
    editor->Undo();
    EXPECT_EQ(editor->GetText(), "G1 X10 Y0\n");
}

TEST_F(ToolsMenuTest, ExpressionThatDoesNotCompileStartsNothing)
{
    OnlyDocuments();
    ASSERT_TRUE(frame->OpenFile(MakeFile("part.ngc", "G1 X1\n"), false));
    const size_t pages = Pages();
    // The dialog stays open with the error, so nothing typed is lost; the
    // user cancels here.
    bool stillOpen = false;
    wxString error;
    // Here fill presses OK itself to watch the dialog refuse, then cancels. The fixture's later OK
    // therefore does not start anything.
    CommandWithDialog(ID_CMD_EXPRESSION, "mathExpressionDlg", [&](wxDialog& dialog) {
        // "X*(2" has an unclosed parenthesis. The error reports position 5, one past the four
        // characters typed.
        dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("X", &dialog))->SetValue("X*(2");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog.GetEventHandler()->ProcessEvent(ok);
        // The dialog is still modal after OK, which shows the OK was refused instead of ending the
        // dialog.
        stillOpen = dialog.IsModal();
        error = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("error", &dialog))->GetLabel();
        // Cancel ends the modal loop, so the menu command returns without starting a job.
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(error, "Error Missing parenthesis pos: 5");
    EXPECT_TRUE(shown.empty());
    // The pump gives any wrongly started job time to show up before the checks below.
    gui_test::Pump(50);
    EXPECT_EQ(Pages(), pages);
    EXPECT_FALSE(frame->GetFilePage(int(pages - 1))->GetWorker()->IsTransforming());
    EXPECT_EQ(EditorOf(int(pages - 1))->GetText(), "G1 X1\n");

    // A good expression runs.
    CommandWithDialog(ID_CMD_EXPRESSION, "mathExpressionDlg", [](wxDialog& dialog) {
        // "X*2" doubles every X, so G1 X1 becomes G1 X2 on a new page.
        dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("X", &dialog))->SetValue("X*2");
    });
    ASSERT_TRUE(gui_test::WaitFor([&] { return Pages() == pages + 1; }));
    EXPECT_EQ(EditorOf(int(pages))->GetText(), "G1 X2\n");
}
