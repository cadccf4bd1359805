// Document pages: their parts by document kind, the layout and the sashes,
// the save question, and the jobs as the page shows them.
#include <gtest/gtest.h>

#include <wx/animate.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/generic/animate.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "art/themecolour.h"
#include "controls/flatbutton.h"
#include "controls/flatslider.h"
#include "controls/messagebox.h"
#include "editor/edit.h"
#include "jobs/workingthreads.h"
#include "output/logwindow.h"
#include "page/editorpanel.h"
#include "page/savefiledialog.h"
#include "page_fixture.h"
#include "view3d/view3d.h"

using namespace page_test;

namespace {

// Reads the whole file in binary mode, so "\r\n" stays as written and the save tests can compare
// exact bytes such as "G0 X1\nG1 X2\n".
std::string ReadAll(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    file.ReadAll(&text);
    return text.ToStdString();
}

// Copies the log window's rows in order as UTF-8 strings, so a test can compare them with a vector
// literal. An empty list gives an empty vector.
std::vector<std::string> Lines(const LogWindow* list)
{
    std::vector<std::string> lines;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        lines.push_back(list->GetString(i).utf8_string());
    return lines;
}

// Looks up a toolbar child of the editor panel by id. The dynamic_cast gives null when no window
// has that id, and the kind test relies on that to show that a document kind has no such button.
FlatButton* Button(FilePage* page, int id)
{
    return dynamic_cast<FlatButton*>(page->GetEditorPanel()->FindWindow(id));
}

// Drags with the real mouse from one point of a window to another.
void Drag(wxWindow* window, const wxPoint& from, const wxPoint& to)
{
    wxUIActionSimulator sim;
    // The pointer goes to the start point before the press, so the press lands on the sash rather
    // than on whatever the pointer was over before.
    sim.MouseMove(window->ClientToScreen(from));
    gui_test::Pump(30);
    sim.MouseDown();
    gui_test::Pump(30);
    const wxPoint end = window->ClientToScreen(to);
    const wxPoint start = window->ClientToScreen(from);
    // Moves in five equal steps with events pumped between them, so the sash sees a drag and not a
    // jump. For example, from x 668 to 500 the first step goes to 668 + (-168 * 1) / 5 = 635, and
    // step 5 lands exactly on 500.
    for (int step = 1; step <= 5; ++step) {
        sim.MouseMove(start + (end - start) * step / 5);
        gui_test::Pump(20);
    }
    sim.MouseUp();
    gui_test::Pump(50);
}

class FilePageTest : public PageTest {};

TEST_F(FilePageTest, TheToolbarAndTheViewFollowTheDocumentKind)
{
    struct Case {
        // Kind is the number the frame passes to AddPage. documentKind is the kind the page
        // reports: 1 for G-code, 2 for GCMC, 3 for JSON and 0 for plain text. Enabled applies only
        // to the buttons that are present.
        int kind;         // as the frame passes it
        std::string name; // an existing file unless isNew
        bool isNew;
        int documentKind;
        const char* label; // null: no label
        bool check, convert, draw3d, enabled, view;
    };
    const Case cases[] = {
        {0, "part.nc", false, 1, "G-Code", true, false, true, true, true},
        {1, "unnamed.nc", true, 1, "G-Code", true, false, true, true, true},
        // GCMC: Check, Convert and 3D view run the compiler.
        {2, "unnamed.gcmc", true, 2, "GCMC", true, true, true, true, true},
        {0, "settings.json", false, 3, "JSON", false, false, false, false, false},
        // A file of a name no type claims is G-code; plain text is a new
        // document of kind 0.
        {0, "unnamed.txt", true, 0, nullptr, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document gets only a path and no file on disk. An existing one is written with one
        // line first so the page has something to read.
        const wxString path = c.isNew ? PathOf(c.name) : WriteFile(c.name, "G0 X1\n");
        // Each case gets a fresh frame, so pages from one case cannot affect the layout or state
        // of the next.
        FramePtr frame = MakeFrame();
        FilePage* page = frame->AddPage(c.kind, path, c.isNew);
        EXPECT_EQ(page->GetDocumentKind(), c.documentKind);
        EXPECT_EQ(page->GetEditor()->GetFileName(), path);

        auto* label = dynamic_cast<wxStaticText*>(page->GetEditorPanel()->FindWindow(EditorPanel::ID_KIND_LABEL));
        // The kind label must exist exactly when the case names one. Plain text has no label at
        // all.
        ASSERT_EQ(label != nullptr, c.label != nullptr);
        if (label) {
            EXPECT_EQ(label->GetLabel(), c.label);
        }
        const std::pair<int, bool> buttons[] = {
            {EditorPanel::ID_CHECK, c.check}, {EditorPanel::ID_CONVERT, c.convert}, {EditorPanel::ID_DRAW3D, c.draw3d}};
        // Each of the three buttons is checked for presence, and when present for its enabled
        // state.
        for (const auto& [id, present] : buttons) {
            FlatButton* button = Button(page, id);
            EXPECT_EQ(button != nullptr, present) << "button " << id;
            if (button) {
                EXPECT_EQ(button->IsEnabled(), c.enabled) << "button " << id;
            }
        }
        EXPECT_EQ(page->GetViewPanel() != nullptr, c.view);
        // The output pane starts hidden for every document kind.
        EXPECT_FALSE(page->GetOutputPane()->IsShown());
    }
}

// The caret's position and the find notice change their texts, never the
// place of the toolbar's buttons.
TEST_F(FilePageTest, TheToolbarButtonsStayWhereTheyAreWhileTheCaretMoves)
{
    // The 12000 numbered lines plus one final line of 140 characters push the line number to five
    // digits and the column past a hundred. That lengthens the position label as far as this test
    // can.
    std::string text;
    for (int i = 0; i < 12000; ++i)
        text += "G1 X" + std::to_string(i) + " Y1\n";
    text += "G0 X0 Y0 Z0 (" + std::string(140, 'c') + ")\n";
    const wxString path = WriteFile("long.nc", text);
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    Edit* edit = page->GetEditor();
    FlatButton* check = Button(page, EditorPanel::ID_CHECK);
    ASSERT_NE(check, nullptr);
    // The button's place is taken once, before any caret move, and every later check compares with
    // it.
    const wxPoint place = check->GetPosition();
    wxStaticText* notice = page->GetEditorPanel()->GetNoticeLabel();
    EXPECT_TRUE(notice->GetLabel().empty());

    const int last = edit->GetLineCount() - 2;
    for (int pos : {0, edit->GetLineEndPosition(9), edit->GetLineEndPosition(last), edit->GetLength() - 1}) {
        edit->GotoPos(pos);
        gui_test::Pump(30);
        EXPECT_EQ(check->GetPosition(), place) << page->GetEditorPanel()->GetPositionLabel()->GetLabel();
    }
    EXPECT_TRUE(page->GetEditorPanel()->GetPositionLabel()->GetLabel().StartsWith("Line 12001, Column "));

    // A find that goes round the end says so beside the kind.
    edit->GotoPos(edit->GetLength());
    // With the caret at the very end, a downward find for "G1 X0 " can only succeed by wrapping to
    // the file's second line, and that wrap is what sets the notice.
    edit->DoFind(wxFR_DOWN, "G1 X0 ");
    gui_test::Pump(30);
    EXPECT_EQ(notice->GetLabel(), "Passed the end of the file, continued from the top");
    EXPECT_EQ(check->GetPosition(), place);
    edit->GotoPos(5);
    gui_test::Pump(30);
    // Moving the caret again clears the notice, and the button still has not moved.
    EXPECT_TRUE(notice->GetLabel().empty());
    EXPECT_EQ(check->GetPosition(), place);
}

TEST_F(FilePageTest, TheLayoutGivesTheViewAThirdAndTheOutputAQuarter)
{
    // A 1000 by 600 page gives the view 333 pixels, a third rounded down, and the editor the
    // remaining 667.
    FramePtr frame = MakeFrame(wxSize(1000, 600));
    FilePage* page = frame->AddPage(1, PathOf("unnamed.nc"), true);
    ASSERT_EQ(page->GetClientSize(), wxSize(1000, 600));
    EXPECT_EQ(page->GetViewPanel()->GetRect(), wxRect(667, 0, 333, 600));
    EXPECT_EQ(page->GetEditorPanel()->GetRect(), wxRect(0, 0, 667, 600));

    // Showing the output pane takes a quarter of the height under the editor only, 150 of 600. The
    // view keeps its full height.
    page->ShowOutputPane();
    EXPECT_EQ(page->GetViewPanel()->GetRect(), wxRect(667, 0, 333, 600));
    EXPECT_EQ(page->GetEditorPanel()->GetRect(), wxRect(0, 0, 667, 450));
    EXPECT_EQ(page->GetOutputPane()->GetRect(), wxRect(0, 450, 667, 150));
    gui_test::Screenshot(page, "filepage_black");

    // The view's close button: the editor and the output take the width.
    auto* close = dynamic_cast<FlatButton*>(page->GetViewPanel()->FindWindow(View3DPanel::ID_CLOSE));
    ASSERT_NE(close, nullptr);
    close->Click();
    EXPECT_FALSE(page->GetViewPanel()->IsShown());
    EXPECT_EQ(page->GetEditorPanel()->GetRect(), wxRect(0, 0, 1000, 450));
    EXPECT_EQ(page->GetOutputPane()->GetRect(), wxRect(0, 450, 1000, 150));

    // The output pane's close button: the editor takes the height.
    auto* closeOutput = dynamic_cast<FlatButton*>(page->GetOutputPane()->FindWindow(LogPane::ID_CLOSE));
    ASSERT_NE(closeOutput, nullptr);
    closeOutput->Click();
    EXPECT_FALSE(page->GetOutputPane()->IsShown());
    EXPECT_EQ(page->GetEditorPanel()->GetRect(), wxRect(0, 0, 1000, 600));
}

TEST_F(FilePageTest, DocumentsWithoutAViewGiveTheEditorTheWholeWidth)
{
    FramePtr frame = MakeFrame(wxSize(1000, 600));
    // JSON (kind 3) and plain text (kind 0) pages have no view panel at all, so only the output
    // pane's quarter of the height is taken from the editor.
    for (int kind : {3, 0}) {
        FilePage* page = frame->AddPage(kind, PathOf(kind == 3 ? "unnamed.json" : "unnamed.txt"), true);
        page->ShowOutputPane();
        EXPECT_EQ(page->GetViewPanel(), nullptr);
        EXPECT_EQ(page->GetEditorPanel()->GetRect(), wxRect(0, 0, 1000, 450));
        EXPECT_EQ(page->GetOutputPane()->GetRect(), wxRect(0, 450, 1000, 150));
    }
}

TEST_F(FilePageTest, SashDragsAreKeptWhenThePageIsResized)
{
    FramePtr frame = MakeFrame(wxSize(1000, 600));
    FilePage* page = frame->AddPage(1, PathOf("unnamed.nc"), true);
    page->ShowOutputPane();

    // The view's sash is its left edge; the output pane's its top edge.
    Drag(page, wxPoint(668, 300), wxPoint(500, 300));
    EXPECT_EQ(page->GetViewPanel()->GetRect(), wxRect(500, 0, 500, 600));
    EXPECT_EQ(page->GetEditorPanel()->GetRect(), wxRect(0, 0, 500, 450));
    EXPECT_EQ(page->GetRememberedViewWidth(), 500);
    // The output pane's top edge is at 450, so y 451 grabs it. Moving it to 300 leaves the pane
    // 300 pixels high, and that height is remembered.
    Drag(page, wxPoint(200, 451), wxPoint(200, 300));
    EXPECT_EQ(page->GetOutputPane()->GetRect(), wxRect(0, 300, 500, 300));
    EXPECT_EQ(page->GetEditorPanel()->GetRect(), wxRect(0, 0, 500, 300));
    EXPECT_EQ(page->GetRememberedOutputHeight(), 300);

    // A bigger window: the view keeps its half of the width, the output
    // pane its height.
    frame->SetClientSize(1100, 700);
    // The book is sized by hand here so that the page is resized within the test.
    frame->Book()->SetSize(frame->GetClientSize());
    gui_test::Pump(50);
    ASSERT_EQ(page->GetClientSize(), wxSize(1100, 700));
    EXPECT_EQ(page->GetViewPanel()->GetRect(), wxRect(550, 0, 550, 700));
    EXPECT_EQ(page->GetEditorPanel()->GetRect(), wxRect(0, 0, 550, 400));
    EXPECT_EQ(page->GetOutputPane()->GetRect(), wxRect(0, 400, 550, 300));
    EXPECT_EQ(page->GetRememberedViewWidth(), 550);

    // Hidden and shown again, the panes come back at their sizes.
    page->GetOutputPane()->Hide();
    page->DoLayout();
    page->ShowOutputPane();
    EXPECT_EQ(page->GetOutputPane()->GetRect(), wxRect(0, 400, 550, 300));

    // A maximised window on a big screen, then back: the third of a first
    // layout is kept as a third too.
    FilePage* other = frame->AddPage(1, PathOf("other.nc"), true);
    gui_test::Pump(30);
    EXPECT_EQ(other->GetViewPanel()->GetRect(), wxRect(734, 0, 366, 700));
    frame->SetClientSize(1250, 700);
    frame->Book()->SetSize(frame->GetClientSize());
    gui_test::Pump(50);
    EXPECT_NEAR(other->GetViewPanel()->GetSize().x, 1250 / 3, 1);
}

TEST_F(FilePageTest, APageNotSizedYetChoosesNoViewWidth)
{
    // Made and laid out before the book sizes it, as every page is.
    FramePtr frame = MakeFrame(wxSize(1000, 600));
    // The page is built with the book as parent but not yet added, so it is still tiny (25 pixels
    // or less). The remembered view width of -1 shows that no width was chosen from that size.
    auto* page = new FilePage(frame->Book(), gui_test::Context(), 1, PathOf("unnamed.nc"), true);
    EXPECT_LE(page->GetClientSize().x, 25);
    EXPECT_EQ(page->GetRememberedViewWidth(), -1);
    frame->Book()->AddPage(page, "unnamed.nc", true);
    gui_test::Pump(30);
    // Once the book adds and sizes the page, the first real layout gives the usual third, 333 at x
    // 667.
    EXPECT_EQ(page->GetViewPanel()->GetRect(), wxRect(667, 0, 333, 600));
}

// Records one message box call: its text, caption and style flags.
struct Asked {
    wxString text, caption;
    long style;
};

TEST_F(FilePageTest, TheSaveQuestionDoesWhatTheUserAnswers)
{
    struct Case {
        int answer;
        bool result;
        bool saved;
    };
    // Yes saves and returns true, No returns true without writing, and Cancel returns false so the
    // caller keeps the page open.
    for (const Case& c : {Case{wxYES, true, true}, Case{wxNO, true, false}, Case{wxCANCEL, false, false}}) {
        SCOPED_TRACE(c.answer);
        const wxString path = WriteFile("question.nc", "G0 X1\n");
        FramePtr frame = MakeFrame();
        FilePage* page = frame->AddPage(0, path, false);
        // The appended line marks the document as modified, which is what makes the question
        // appear at all.
        page->GetEditor()->AppendText("G1 X2\n");
        std::vector<Asked> asked;
        MessageBoxHook hook([&](const wxString& text, const wxString& caption, long style) {
            asked.push_back({text, caption, style});
            return c.answer;
        });
        // With true as its first argument the page asks the close question, which the expected
        // text below shows ("Save file before closing?").
        EXPECT_EQ(page->QuerySave(true, false), c.result);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, "File question.nc is not saved!\nSave file before closing?");
        EXPECT_EQ(asked[0].caption, "Save file");
        // Only the button and icon bits are masked, so any other style flags the page adds do not
        // matter.
        EXPECT_EQ(asked[0].style & (wxYES_NO | wxCANCEL | wxICON_QUESTION), wxYES_NO | wxCANCEL | wxICON_QUESTION);
        EXPECT_EQ(ReadAll(path), c.saved ? "G0 X1\nG1 X2\n" : "G0 X1\n");
        EXPECT_EQ(page->GetEditor()->IsModified(), !c.saved);
        // The frame records a title update for page 0 only when the file was written.
        EXPECT_EQ(frame->titles, c.saved ? std::vector<int>{0} : std::vector<int>{});
    }
}

TEST_F(FilePageTest, AnUnmodifiedDocumentIsNotWrittenButItsJobsStop)
{
    // 200000 lines keep the check running long enough for both QuerySave calls to happen while it
    // is still going.
    std::string program;
    for (int i = 0; i < 200000; ++i)
        program += "G1 X" + std::to_string(i % 50) + " F100\n";
    const wxString path = WriteFile("unmodified.nc", program + "M2\n");
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    page->GetWorker()->Check();
    ASSERT_TRUE(page->GetWorker()->IsChecking());
    // Any message box here fails the test, since a document with nothing unsaved must not be asked
    // about.
    MessageBoxHook hook([](const wxString&, const wxString&, long) {
        ADD_FAILURE() << "no question for a saved document";
        return wxCANCEL;
    });
    // The file's modification time, compared again after both calls, shows that nothing was
    // written.
    const wxDateTime written = wxFileName(path).GetModificationTime();
    EXPECT_TRUE(page->QuerySave(false, false));
    EXPECT_TRUE(page->QuerySave(true, false));
    // Even with nothing to save, QuerySave stops the page's running check.
    EXPECT_FALSE(page->GetWorker()->IsChecking());
    EXPECT_EQ(wxFileName(path).GetModificationTime(), written);
    EXPECT_TRUE(frame->titles.empty());
}

TEST_F(FilePageTest, ANewDocumentIsSavedUnderTheNameTheUserChooses)
{
    FramePtr frame = MakeFrame();
    const wxString unnamed = PathOf("unnamed.nc");
    FilePage* page = frame->AddPage(1, unnamed, true);
    page->GetEditor()->SetText("G0 X5\n");

    std::vector<wxString> asked;
    // An empty answer from the dialog hook stands for the user cancelling the dialog.
    wxString answer; // cancel first
    SaveFileDialogHook hook([&](const wxString& title, const wxString& defaultFile, const wxString& filter) {
        asked.push_back(title + "|" + defaultFile + "|" + filter);
        return answer;
    });
    EXPECT_FALSE(page->QuerySave(false, false));
    ASSERT_EQ(asked.size(), 1u);
    // The dialog gets a fixed title, the unnamed path as the default file, and a filter limited to
    // the G-code extensions.
    EXPECT_EQ(asked[0], "Save file as|" + unnamed + "|GCODE Files (*.ngc; *.nc; *.cnc)|*.ngc; *.nc; *.cnc");
    EXPECT_FALSE(wxFileExists(unnamed));
    // A cancelled dialog writes no file and adds nothing to the frame's history.
    EXPECT_TRUE(frame->history.empty());

    answer = PathOf("chosen.nc");
    EXPECT_TRUE(page->QuerySave(false, false));
    EXPECT_EQ(ReadAll(answer), "G0 X5\n");
    EXPECT_EQ(page->GetEditor()->GetFileName(), answer);
    EXPECT_FALSE(page->GetEditor()->IsNewDocument());
    // Saving under a chosen name renames the editor's document, clears its new state and adds that
    // name to the history once.
    EXPECT_EQ(frame->history, std::vector<wxString>{answer});
    EXPECT_EQ(frame->titles, std::vector<int>{0});

    // Saved once, a plain save writes without asking; "Save as" asks again.
    page->GetEditor()->AppendText("M2\n");
    // The ask count stays at 2 here, which proves the plain save did not open the dialog. "Save
    // as" then raises it to 3.
    EXPECT_TRUE(page->QuerySave(false, false));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(ReadAll(answer), "G0 X5\nM2\n");
    answer = PathOf("copy.nc");
    EXPECT_TRUE(page->QuerySave(false, true));
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(ReadAll(answer), "G0 X5\nM2\n");
}

TEST_F(FilePageTest, AFailedWriteKeepsTheDocumentModifiedAndSaysSo)
{
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(1, PathOf("unnamed.nc"), true);
    page->GetEditor()->SetText("G0 X5\n");
    std::vector<Asked> asked;
    MessageBoxHook messages([&](const wxString& text, const wxString& caption, long style) {
        asked.push_back({text, caption, style});
        return wxOK;
    });
    // The chosen folder does not exist, so the write fails after the dialog has already answered.
    SaveFileDialogHook dialog(
        [&](const wxString&, const wxString&, const wxString&) { return PathOf("no such folder/part.nc"); });
    {
        // wxLogNull silences wx logging only within this block.
        wxLogNull quiet; // the editor's own report of the failure
        EXPECT_FALSE(page->QuerySave(false, false));
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Text could not be saved!");
    EXPECT_EQ(asked[0].caption, "Close abort");
    EXPECT_TRUE(page->GetEditor()->IsModified());
    // After the failure the document keeps its new state and its modified state, and the history
    // stays empty.
    EXPECT_TRUE(page->GetEditor()->IsNewDocument());
    EXPECT_TRUE(frame->history.empty());
}

TEST_F(FilePageTest, CheckShowsTheStartTheErrorsAndTheSummaryInTheErrorColour)
{
    const wxString path = WriteFile("three.ngc", "G6\nG0 X1\nF0\nM200\nM2\n");
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    LogWindow* list = page->GetOutputList();
    // The earlier row must be gone after the check: exactly five rows remain, beginning with the
    // start line.
    list->Append(3, "from before", -1, false);

    Button(page, EditorPanel::ID_CHECK)->Click();
    ASSERT_TRUE(gui_test::WaitFor(
        [&] { return !page->GetWorker()->IsChecking() && !page->GetOutputPane()->IsBusy() && list->GetCount() >= 5; }));
    gui_test::Pump(50);
    const std::vector<std::string> lines = Lines(list);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Start checking: three.ngc");
    EXPECT_EQ(lines[1].rfind("Line 1:  Error! ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("Line 3:  Error! ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "Line 4:  Error! M code greater than 199: M200");
    EXPECT_EQ(lines[4], "Checking completed with 3 errors.");
    // A line of -1 marks the rows with no source line, the start and the summary. The start row is
    // kind 3, and the error rows and the summary are kind 2.
    const int expectedLines[] = {-1, 1, 3, 4, -1};
    const int expectedKinds[] = {3, 2, 2, 2, 2};
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_EQ(list->GetRecord(i)->GetLine(), expectedLines[i]) << i;
        EXPECT_EQ(list->GetRecord(i)->GetKind(), expectedKinds[i]) << i;
    }
    EXPECT_TRUE(page->GetOutputPane()->IsShown());

    // The summary row is drawn in the error colour, the start line is not.
    const wxImage shot(wxString(gui_test::Screenshot(list, "filepage_check")), wxBITMAP_TYPE_PNG);
    const int row = list->GetRowHeight();
    // Counts the pixels of the given theme colour inside row index's strip of the screenshot.
    auto count = [&](int index, const char* key) {
        return theme_test::CountColour(shot.GetSubImage(wxRect(0, index * row, shot.GetWidth(), row)),
                                       ThemeColour(key));
    };
    EXPECT_GT(count(4, "msg_log_error"), 0);
    EXPECT_GT(count(0, "msg_log_info"), 0);
    EXPECT_EQ(count(0, "msg_log_error"), 0);
}

TEST_F(FilePageTest, EnterAndDoubleClickOnAMessageMoveTheEditorToItsLine)
{
    std::string program;
    for (int i = 1; i <= 30; ++i)
        program += "G0 X" + std::to_string(i) + "\n";
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, WriteFile("lines.nc", program), false);
    page->ShowOutputPane();
    page->AppendOutput(3, "no line", -1);
    page->AppendOutput(2, "seventh", 7);
    page->AppendOutput(1, "twentieth", 20);
    LogWindow* list = page->GetOutputList();
    Edit* editor = page->GetEditor();
    gui_test::Pump(50);

    const int row = list->GetRowHeight();
    wxUIActionSimulator sim;
    // Clicks at x 40, halfway down the given row.
    auto clickRow = [&](int index) {
        sim.MouseMove(list->ClientToScreen(wxPoint(40, index * row + row / 2)));
        gui_test::Pump(20);
        sim.MouseClick();
        gui_test::Pump(50);
    };

    clickRow(1);
    ASSERT_EQ(list->GetSelection(), 1);
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(gui_test::WaitFor([&] { return editor->GetCurrentLine() == 6; }, 2000));
    EXPECT_EQ(wxWindow::FindFocus(), editor);

    // A row without a line does nothing.
    clickRow(0);
    sim.Char(WXK_RETURN);
    gui_test::Pump(100);
    EXPECT_EQ(editor->GetCurrentLine(), 6);

    sim.MouseMove(list->ClientToScreen(wxPoint(40, 2 * row + row / 2)));
    gui_test::Pump(20);
    sim.MouseDblClick();
    ASSERT_TRUE(gui_test::WaitFor([&] { return editor->GetCurrentLine() == 19; }, 2000));
}

TEST_F(FilePageTest, TheSimulatedPointMarksItsSourceLineAndLeavesTheCaret)
{
    FramePtr frame = MakeFrame();
    // CRLF line ends make sure the marked line is found by lines and not by byte counts.
    FilePage* page = frame->AddPage(0, WriteFile("crlf.nc", "G0 X1\r\nG1 X2 F100\r\nG1 X3\r\n"), false);
    Edit* editor = page->GetEditor();
    // The user's selection, from 1 to 3, must survive every move of the mark.
    editor->SetSelection(1, 3); // the user's
    Interpreter::TrackPoint point;
    for (const auto& [line, marked] : std::vector<std::pair<int, int>>{{2, 1}, {1, 0}, {0, 0}, {3, 2}}) {
        point.line = line;
        page->SetSimulationPosition(0, 0, point);
        EXPECT_EQ(editor->GetSimulatedLine(), marked) << line;
        EXPECT_EQ(editor->GetSelectionStart(), 1) << line;
        EXPECT_EQ(editor->GetSelectionEnd(), 3) << line;
    }
    // No position (Stop, a new drawing): no mark.
    page->SetSimulationPosition(-1, -1, Interpreter::TrackPoint());
    EXPECT_EQ(editor->GetSimulatedLine(), -1);
}

// The simulated line has a background of its own over the whole line: not
// the window's, and not the selection's.
void ExpectSimulatedLineOfItsOwn(FilePage* page, const std::string& shot)
{
    Edit* editor = page->GetEditor();
    editor->SetSelection(editor->PositionFromLine(2), editor->GetLineEndPosition(2));
    Interpreter::TrackPoint point;
    point.line = 2;
    page->SetSimulationPosition(0, 0, point);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(gui_test::Screenshot(editor, shot)), wxBITMAP_TYPE_PNG));
    // The pixel is taken 30 pixels from the right edge, past the end of the text, to show that the
    // mark spans the whole line width.
    const int x = editor->GetClientSize().x - 30;
    const int y = editor->PointFromPosition(editor->PositionFromLine(1)).y + editor->TextHeight(1) / 2;
    const wxColour window = ThemeColour("window");
    const wxColour accent = ThemeColour("slider_shaft_colored");
    // The mark's colour is 70 parts window to 30 parts accent, per channel, in integer arithmetic.
    // For example, a window channel of 0 and an accent of 100 give 30.
    const auto mix = [](unsigned char a, unsigned char b) { return (7 * a + 3 * b) / 10; };
    const wxColour marked(mix(window.Red(), accent.Red()), mix(window.Green(), accent.Green()),
                          mix(window.Blue(), accent.Blue()));
    EXPECT_EQ(theme_test::PixelHex(image, x, y), theme_test::Hex(marked));
    EXPECT_NE(marked, window);
    EXPECT_NE(marked, ThemeColour("highlight"));
    // The line below keeps the window's background.
    EXPECT_EQ(theme_test::PixelHex(image, x, y + 3 * editor->TextHeight(1)), theme_test::Hex(window));
}

TEST_F(FilePageTest, TheSimulatedLineStandsOutInTheDarkTheme)
{
    FramePtr frame = MakeFrame();
    ExpectSimulatedLineOfItsOwn(frame->AddPage(0, WriteFile("look.nc", "G0 X1\nG1 X2 F100\nG1 X3\nM2\n"), false),
                                "simulated_line_black");
}

class FilePageLightTest : public PageTest {
protected:
    FilePageLightTest() : PageTest("WHITE") {}
};

TEST_F(FilePageLightTest, TheSimulatedLineStandsOutInTheLightTheme)
{
    FramePtr frame = MakeFrame();
    ExpectSimulatedLineOfItsOwn(frame->AddPage(0, WriteFile("look.nc", "G0 X1\nG1 X2 F100\nG1 X3\nM2\n"), false),
                                "simulated_line_white");
}

// What the user types while the simulation runs goes to the caret's line
// only, however often the simulated line moves meanwhile.
TEST_F(FilePageTest, TypingDuringTheSimulationChangesOnlyTheCaretsLine)
{
    // Forty moves of 5 mm each, with Y alternating between 0 and 5 at F600, give the simulation
    // many lines to step through.
    std::string program = "G21 G90 G94\nG1 X0 Y0 F600\n";
    for (int i = 1; i <= 40; ++i)
        program += "G1 X" + std::to_string(i * 5) + " Y" + std::to_string(i % 2 * 5) + "\n";
    program += "M2\n";
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, WriteFile("typing.nc", program), false);
    Edit* editor = page->GetEditor();
    Button(page, EditorPanel::ID_DRAW3D)->Click();
    ASSERT_TRUE(gui_test::WaitFor([&] { return !page->GetWorker()->IsDrawing() && !page->GetOutputPane()->IsBusy(); }));
    // Speed 5 gives about one line every 0.2 seconds, according to the existing note, so the mark
    // moves several times while the keys are typed.
    page->GetWorker()->ChangeSimulationSpeed(5); // a line in about 0.2 s
    page->GetWorker()->Simulate();
    ASSERT_TRUE(gui_test::WaitFor([&] { return editor->GetSimulatedLine() > 2; }));

    // Into the first line, with the real mouse and keys.
    wxUIActionSimulator sim;
    const int end = editor->GetLineEndPosition(0);
    sim.MouseMove(editor->ClientToScreen(editor->PointFromPosition(end) + wxPoint(20, 3)));
    gui_test::Pump(30);
    sim.MouseClick();
    ASSERT_TRUE(gui_test::WaitFor([&] { return editor->GetCurrentPos() == end; }, 2000));
    // Before each key the test waits for the mark to move. The selection must be empty at that
    // point, showing the mark selected no text that the key could replace.
    for (const char key : {'a', 'b', 'c'}) {
        const int simulated = editor->GetSimulatedLine();
        ASSERT_TRUE(gui_test::WaitFor([&] { return editor->GetSimulatedLine() != simulated; }));
        EXPECT_EQ(editor->GetSelectionStart(), editor->GetSelectionEnd());
        sim.Char(key);
        gui_test::Pump(30);
    }
    ASSERT_TRUE(page->GetWorker()->IsSimulating());
    page->GetWorker()->Stop();
    gui_test::Pump(50);
    std::string expected = program;
    // All three letters must end up at the end of the first line, and nothing else in the text may
    // change.
    expected.insert(program.find('\n'), "abc");
    EXPECT_EQ(editor->GetText().utf8_string(), expected);
}

TEST_F(FilePageTest, TheCaretOnALineMovesTheMarkerToItsMoves)
{
    FramePtr frame = MakeFrame();
    FilePage* page =
        frame->AddPage(0, WriteFile("marker.nc", "G0 X0 Y0 Z0\nG1 X30 Y40 F100\n(note)\nG1 Z-5\nM30\n"), false);
    page->GetWorker()->Draw(false);
    View3D* canvas = page->GetViewPanel()->GetCanvas();
    ASSERT_TRUE(
        gui_test::WaitFor([&] { return !page->GetWorker()->IsDrawing() && canvas->GetPath().size() >= 3; }, 20000));
    gui_test::Pump(50);
    Edit* editor = page->GetEditor();
    FlatSlider* slider = page->GetViewPanel()->GetPositionSlider();

    // Line 2: the end of its move, 50 mm along the path.
    editor->GotoLine(1);
    ASSERT_TRUE(gui_test::WaitFor([&] { return canvas->GetSimulatedIndex() >= 0; }, 2000));
    EXPECT_FLOAT_EQ(canvas->GetSimulatedPoint().x, 30.0f);
    EXPECT_FLOAT_EQ(canvas->GetSimulatedPoint().y, 40.0f);
    EXPECT_EQ(canvas->GetSimulatedPoint().line, 2);
    EXPECT_EQ(slider->GetValue(), 50);

    // A comment line leaves the marker; line 4 takes it on.
    const int index = canvas->GetSimulatedIndex();
    // The comment line has no move, so the marker keeps its previous index.
    editor->GotoLine(2);
    gui_test::Pump(100);
    EXPECT_EQ(canvas->GetSimulatedIndex(), index);
    editor->GotoLine(3);
    ASSERT_TRUE(gui_test::WaitFor([&] { return canvas->GetSimulatedPoint().line == 4; }, 2000));
    EXPECT_FLOAT_EQ(canvas->GetSimulatedPoint().z, -5.0f);
    EXPECT_EQ(slider->GetValue(), 55);
}

} // namespace

namespace {

// The frame's theme change reaches every part of a page.
TEST_F(FilePageTest, AThemeChangeRecoloursEveryPart)
{
    const wxString path = WriteFile("theme.nc", "G0 X1 Y2\nG1 Z-1 F100\nM2\n");
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    Button(page, EditorPanel::ID_CHECK)->Click();
    ASSERT_TRUE(gui_test::WaitFor([&] {
        return !page->GetWorker()->IsChecking() && !page->GetOutputPane()->IsBusy() && page->GetOutputPane()->IsShown();
    }));
    // The busy indicator is started as if a job were running, so the test can check that it is
    // still playing after the recolour.
    page->GetOutputPane()->StartBusy(); // as while a job runs
    const wxColour blackWindow = ThemeColour("window");
    EXPECT_EQ(page->GetEditorPanel()->GetBackgroundColour(), blackWindow);
    EXPECT_EQ(page->GetOutputPane()->GetBackgroundColour(), blackWindow);

    // Both scopes switch the settings and the theme to the light one until the end of the test.
    SettingsScope white("WHITE");
    theme_test::ThemeScope whiteTheme("WHITE");
    // Cached bitmaps are dropped so the buttons' icons are drawn again in the light theme's
    // colours.
    ExArtProvider::ForgetCachedBitmaps();
    page->UpdateThemeColor();
    gui_test::Pump(300);
    const wxColour whiteWindow = ThemeColour("window");
    // The two themes' window colours must differ, or the checks below would pass without any
    // recolouring.
    ASSERT_NE(whiteWindow, blackWindow);
    EXPECT_EQ(page->GetEditorPanel()->GetBackgroundColour(), whiteWindow);
    EXPECT_EQ(page->GetOutputPane()->GetBackgroundColour(), whiteWindow);
    EXPECT_EQ(page->GetOutputList()->GetSelectionBackground(), ThemeColour("highlight"));
    EXPECT_TRUE(page->GetOutputPane()->GetBusyIndicator()->IsPlaying());
    gui_test::Screenshot(page, "filepage_white");
    // The indicator is stopped before the page is torn down.
    page->GetOutputPane()->StopBusy();
}

} // namespace
