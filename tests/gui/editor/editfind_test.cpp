// Finding and replacing in the editor, through its calls, its dialogs and
// the Find next / Replace again commands.
#include "edit_fixture.h"

#include "commands/commandids.h"
#include "prefs/configdata.h"

#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

// Aliases for the wx find flags so that tests can OR them together; a value of 0 means searching
// upward, ignoring case and matching anywhere inside words.
enum { DOWN = wxFR_DOWN, WHOLE_WORD = wxFR_WHOLEWORD, MATCH_CASE = wxFR_MATCHCASE };

// Dispatches a menu event straight to the window's handler, as if the menu item had been chosen,
// so its effects can be checked as soon as this returns.
void Command(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    window->GetEventHandler()->ProcessEvent(event);
}

// Stands in for a button pressed in the find dialog: it builds a find-dialog event carrying the
// flags and texts, with the window's own id, and processes it without any dialog being open.
void DialogEvent(wxWindow* window, wxEventType type, int flags, const wxString& find,
                 const wxString& replace = wxString())
{
    wxFindDialogEvent event(type, window->GetId());
    event.SetFlags(flags);
    event.SetFindString(find);
    event.SetReplaceString(replace);
    window->GetEventHandler()->ProcessEvent(event);
}

} // namespace

using EditFindTest = EditFixture;

TEST_F(EditFindTest, FindsDownAndUpFromTheCaret)
{
    edit->SetText("one two one two one\n");
    edit->GotoPos(0);
    edit->DoFind(DOWN, "one");
    EXPECT_EQ(edit->GetSelectionStart(), 0);
    EXPECT_EQ(edit->GetSelectionEnd(), 3);
    edit->DoFind(DOWN, "one");
    // The search starts from the caret at 3, the end of the previous selection, so the next "one"
    // is the one at 8, which ends at 11.
    EXPECT_EQ(edit->GetSelectionStart(), 8);
    EXPECT_EQ(edit->GetCurrentPos(), 11);
    // Upwards right after a match: the previous one, not the selected one.
    edit->DoFind(0, "one");
    EXPECT_EQ(edit->GetSelectionStart(), 0);
    EXPECT_EQ(edit->GetCurrentPos(), 3);
    EXPECT_TRUE(edit->messages.empty());
    EXPECT_EQ(edit->TakeNotice(), "");

    // Past the top the search goes on from the end, and says so once.
    edit->DoFind(0, "one");
    // Nothing lies above position 0, so the search wraps and selects the last "one", at 16 to 19.
    EXPECT_EQ(edit->GetSelectionStart(), 16);
    EXPECT_EQ(edit->GetCurrentPos(), 19);
    EXPECT_EQ(edit->TakeNotice(), "Passed the top of the file, continued from the end");
    EXPECT_EQ(edit->TakeNotice(), "");
    // Past the end, on from the top.
    edit->GotoPos(edit->GetLength());
    edit->DoFind(DOWN, "two");
    // After wrapping to the top, the first "two" is the one at 4, not the one at 12.
    EXPECT_EQ(edit->GetSelectionStart(), 4);
    EXPECT_EQ(edit->TakeNotice(), "Passed the end of the file, continued from the top");
    EXPECT_TRUE(edit->messages.empty());

    // A text that is nowhere: the caret stays, a box says so.
    edit->GotoPos(5);
    edit->DoFind(DOWN, "three");
    EXPECT_EQ(edit->GetCurrentPos(), 5);
    // A failed search gives only the message box and no wrap notice.
    EXPECT_EQ(edit->TakeNotice(), "");
    ASSERT_EQ(edit->messages.size(), 1u);
    EXPECT_EQ(edit->messages[0].text, "\"three\" Not found");
    EXPECT_EQ(edit->messages[0].caption, "Find results");
    EXPECT_EQ(edit->messages[0].style, wxOK | wxICON_INFORMATION);
}

TEST_F(EditFindTest, CaseWholeWordsAndNonAsciiText)
{
    edit->SetText(wxString::FromUTF8("Gone gone (\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82) "
                                     "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 end"));
    edit->GotoPos(0);
    edit->DoFind(DOWN | MATCH_CASE, "gone");
    // With case matching, the "Gone" at 0 is skipped and the "gone" at 5 is selected.
    EXPECT_EQ(edit->GetSelectionStart(), 5);
    edit->GotoPos(0);
    edit->DoFind(DOWN | WHOLE_WORD, "one");
    // "one" occurs only inside "Gone" and "gone", so the whole-word search fails and shows one
    // box.
    EXPECT_EQ(edit->messages.size(), 1u);

    // Positions count bytes: the whole Cyrillic word is selected.
    const wxString word = wxString::FromUTF8("\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
    edit->GotoPos(0);
    edit->DoFind(DOWN | MATCH_CASE, word);
    EXPECT_EQ(edit->GetSelectedText(), word);
    // Without DOWN this searches upward, and with case matching it skips the lowercase "end", so a
    // second box appears.
    edit->DoFind(MATCH_CASE, "END");
    EXPECT_EQ(edit->messages.size(), 2u);

    // A G-code word as a whole word: "G1" passes over "G17".
    edit->SetText("G17 X1\nG1 X0\n");
    edit->GotoPos(0);
    edit->DoFind(DOWN | WHOLE_WORD, "G1");
    // "G17 X1\n" takes 7 bytes, so the whole-word "G1" is found at the start of the second line.
    EXPECT_EQ(edit->GetSelectionStart(), 7);
}

TEST_F(EditFindTest, ReplaceTakesTheSelectedMatchAndSelectsTheNext)
{
    edit->SetText("a b a b\n");
    // A selection that equals the find text counts as the current match, so the replace acts on
    // it.
    edit->SetSelection(0, 1);
    // The replacement holds the find text: the next match is after it.
    edit->DoReplace(wxEVT_FIND_REPLACE, DOWN, "a", "xa");
    EXPECT_EQ(edit->GetText(), "xa b a b\n");
    // The search restarts after the inserted "xa" at 0 to 2, so the "a" inside it is not matched
    // again and the next match is at 5.
    EXPECT_EQ(edit->GetSelectionStart(), 5);
    EXPECT_EQ(edit->GetSelectionEnd(), 6);
    edit->DoReplace(wxEVT_FIND_REPLACE, DOWN, "a", "xa");
    EXPECT_EQ(edit->GetText(), "xa b xa b\n");
    // No further match: the replacement stays selected.
    EXPECT_EQ(edit->GetSelectedText(), "xa");
    edit->DoReplace(wxEVT_FIND_REPLACE, DOWN, "q", "r");
    ASSERT_EQ(edit->messages.size(), 1u);
    EXPECT_EQ(edit->messages[0].text, "\"q\" Not found");
}

TEST_F(EditFindTest, ReplaceAllEndsWhenTheReplacementHoldsTheFindText)
{
    edit->SetText("a b A b a\n");
    edit->GotoPos(7);
    // The caret at 7 does not limit the replace: every lowercase "a" is replaced (the "A" is
    // skipped because of case matching), the loop ends even though "aa" holds "a", and the caret
    // is left at 0 with no selection.
    edit->DoReplace(wxEVT_FIND_REPLACE_ALL, DOWN | MATCH_CASE, "a", "aa");
    EXPECT_EQ(edit->GetText(), "aa b A b aa\n");
    EXPECT_EQ(edit->GetCurrentPos(), 0);
    EXPECT_EQ(edit->GetSelectionEnd(), 0);
    // Flags 0 mean upward from position 0, yet both "b"s are replaced, so replace all covers the
    // whole text whatever the direction.
    edit->DoReplace(wxEVT_FIND_REPLACE_ALL, 0, "b", "");
    EXPECT_EQ(edit->GetText(), "aa  A  aa\n");
    EXPECT_TRUE(edit->messages.empty());
    // One undo step per replace all.
    edit->Undo();
    EXPECT_EQ(edit->GetText(), "aa b A b aa\n");

    edit->DoReplace(wxEVT_FIND_REPLACE_ALL, 0, "zz", "y");
    ASSERT_EQ(edit->messages.size(), 1u);
    EXPECT_EQ(edit->messages[0].text, "\"zz\" Not found");
}

TEST_F(EditFindTest, TheFindCommandsOpenAndCloseOneDialog)
{
    // wxID_FIND toggles the dialog: the first command opens it and the second closes it.
    Command(edit, wxID_FIND);
    ASSERT_NE(edit->GetFindDialog(), nullptr);
    EXPECT_EQ(edit->GetFindDialog()->GetTitle(), "Find");
    // The whole-word option is offered, because wxFR_NOWHOLEWORD is not set.
    EXPECT_FALSE(edit->GetFindDialog()->HasFlag(wxFR_NOWHOLEWORD));
    Command(edit, wxID_FIND);
    EXPECT_EQ(edit->GetFindDialog(), nullptr);

    Command(edit, ID_EDIT_REPLACE);
    ASSERT_NE(edit->GetFindDialog(), nullptr);
    EXPECT_EQ(edit->GetFindDialog()->GetTitle(), "Find and replace");
    EXPECT_TRUE(edit->GetFindDialog()->HasFlag(wxFR_REPLACEDIALOG));
    // Either command closes the open dialog.
    Command(edit, wxID_FIND);
    EXPECT_EQ(edit->GetFindDialog(), nullptr);

    // Closing the dialog itself.
    Command(edit, wxID_FIND);
    ASSERT_NE(edit->GetFindDialog(), nullptr);
    edit->GetFindDialog()->Close();
    // The editor drops its pointer only once the close has gone through the event loop, so the
    // test polls for it.
    EXPECT_TRUE(gui_test::WaitFor([&] { return edit->GetFindDialog() == nullptr; }));
}

TEST_F(EditFindTest, TheLastSearchIsStoredAndRepeated)
{
    edit->SetText("G1 X1\nG0 X2\ng0 X3\nG0 X4\n");
    edit->GotoPos(0);
    // A dialog event both searches and stores its flags and text in the shared config; "G1 X1\n"
    // is 6 bytes, so the match is the "G0" at 6.
    DialogEvent(edit, wxEVT_FIND, DOWN | MATCH_CASE, "G0");
    EXPECT_EQ(edit->GetSelectionStart(), 6);
    const FindSettings& stored = gui_test::Context().Config()->GetFindSettings();
    EXPECT_EQ(stored.flags, DOWN | MATCH_CASE);
    EXPECT_EQ(stored.findText, "G0");

    // Find next in another editor repeats the stored search.
    auto* other = new TestEdit(frame, gui_test::Context());
    other->SetText("g0\nG0\n");
    other->GotoPos(0);
    Command(other, ID_EDIT_FIND_NEXT);
    // The stored case matching skips "g0" and selects the "G0" at 3.
    EXPECT_EQ(other->GetSelectionStart(), 3);
    Command(edit, ID_EDIT_FIND_NEXT);
    // Three 6-byte lines come before the last "G0", so it sits at 18; the "g0" at 12 is skipped.
    EXPECT_EQ(edit->GetSelectionStart(), 18);

    // The selected "G0" is not an "X", so the first "X" after it, on the last line, is the one
    // replaced.
    DialogEvent(edit, wxEVT_FIND_REPLACE, DOWN, "X", "Y");
    EXPECT_EQ(stored.replaceText, "Y");
    EXPECT_EQ(edit->GetText(), "G1 X1\nG0 X2\ng0 X3\nG0 Y4\n");
    edit->GotoPos(0);
    Command(edit, ID_EDIT_REPLACE_AGAIN);
    // Starting from 0 with no selection, each repeat replaces one "X" in order, so after two
    // repeats the "X3" remains.
    Command(edit, ID_EDIT_REPLACE_AGAIN);
    EXPECT_EQ(edit->GetText(), "G1 Y1\nG0 Y2\ng0 X3\nG0 Y4\n");
    EXPECT_TRUE(edit->messages.empty());
    EXPECT_EQ(edit->GetFindData().GetReplaceString(), "Y");
}

TEST_F(EditFindTest, EnterInTheFindFieldFindsTheNextMatch)
{
    edit->SetText("G0 X1\nG1 X2\nG1 X3\n");
    edit->GotoPos(0);
    Command(edit, wxID_FIND);
    wxFindReplaceDialog* dialog = edit->GetFindDialog();
    ASSERT_NE(dialog, nullptr);
    // A fresh start searches down.
    EXPECT_TRUE(dialog->GetData()->GetFlags() & wxFR_DOWN);
    wxTextCtrl* field = nullptr;
    // The first text control among the dialog's children is taken to be the find field.
    for (wxWindow* child : dialog->GetChildren())
        if (!field)
            field = dynamic_cast<wxTextCtrl*>(child);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(gui_test::WaitFor([&] { return field->IsShownOnScreen(); }));
    // Gives the dialog time to lay out and draw before any simulated input arrives.
    gui_test::Pump(100);

    // Real input: the pointer over the field (no window manager), a click, keys.
    wxUIActionSimulator sim;
    // The pointer is placed 10 pixels in from the field's left edge and halfway down it.
    sim.MouseMove(field->ClientToScreen(wxPoint(10, field->GetClientSize().y / 2)));
    gui_test::Pump(30);
    sim.MouseClick();
    ASSERT_TRUE(gui_test::WaitFor([&] { return wxWindow::FindFocus() == field; }, 2000));
    sim.Text("G1");
    ASSERT_TRUE(gui_test::WaitFor([&] { return field->GetValue() == "G1"; }, 2000));
    sim.Char(WXK_RETURN);
    // Enter acts as find next: it selects "G1" at 6, then at 12, then wraps back to 6, with no box
    // appearing and the dialog staying open.
    ASSERT_TRUE(gui_test::WaitFor([&] { return edit->GetSelectionStart() == 6; }, 2000));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(gui_test::WaitFor([&] { return edit->GetSelectionStart() == 12; }, 2000));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(gui_test::WaitFor([&] { return edit->GetSelectionStart() == 6; }, 2000));
    EXPECT_TRUE(edit->messages.empty());
    EXPECT_EQ(edit->GetFindDialog(), dialog);
}

TEST_F(EditFindTest, FindNextWithoutASearchOpensTheDialog)
{
    // When no search has been stored yet, find next opens the Find dialog instead of searching.
    Command(edit, ID_EDIT_FIND_NEXT);
    ASSERT_NE(edit->GetFindDialog(), nullptr);
    EXPECT_EQ(edit->GetFindDialog()->GetTitle(), "Find");
    EXPECT_TRUE(edit->messages.empty());
}
