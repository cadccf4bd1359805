// A page and its file on disk: another program's changes, a file that goes
// away, the encoding the page shows and the commands that change it, a
// large file read while the page is already there, and the jobs, which run
// on what the user sees and never move the caret.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <wx/stattext.h>

#include "art/themecolour.h"
#include "controls/flatbutton.h"
#include "controls/messagebox.h"
#include "editor/edit.h"
#include "jobs/workingthreads.h"
#include "output/logwindow.h"
#include "page/editorpanel.h"
#include "page/encodingchoice.h"
#include "page/savefiledialog.h"
#include "page_fixture.h"
#include "page_helpers.h"

using namespace page_test;

namespace {

std::string Text(Edit* editor)
{
    return editor->GetText().utf8_string();
}

wxString Label(FilePage* page, int id)
{
    auto* label = dynamic_cast<wxStaticText*>(page->GetEditorPanel()->FindWindow(id));
    return label && label->IsShown() ? label->GetLabel() : wxString();
}

// Sixty numbered lines, so that the view can scroll.
std::string LongProgram(const char* mark = "")
{
    std::string text;
    for (int i = 1; i <= 60; ++i)
        text += "G1 X" + std::to_string(i) + " F100" + mark + "\n";
    return text + "M2\n";
}

class FilePageDiskTest : public PageTest {};

TEST_F(FilePageDiskTest, AnUnmodifiedPageReloadsInPlaceAndSaysSo)
{
    const wxString path = WriteFile("part.nc", LongProgram());
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    Edit* editor = page->GetEditor();
    editor->GotoLine(40);
    editor->SetFirstVisibleLine(30);
    const int caret = editor->GetCurrentPos();

    Answers answers;
    page->CheckFileOnDisk(); // nothing changed: nothing happens
    EXPECT_EQ(page->GetOutputList()->GetCount(), 0u);

    WriteAsAnotherProgram(path, LongProgram(" (new)"));
    page->CheckFileOnDisk();
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(Text(editor), LongProgram(" (new)"));
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(editor->GetCurrentPos(), caret);
    EXPECT_EQ(editor->GetFirstVisibleLine(), 30);
    EXPECT_TRUE(page->GetOutputPane()->IsShown());
    EXPECT_EQ(Lines(page->GetOutputList()),
              std::vector<std::string>{"File " + path.utf8_string() + " was changed on disk and has been reloaded."});
    // The reload itself is no change.
    page->CheckFileOnDisk();
    EXPECT_EQ(page->GetOutputList()->GetCount(), 1u);
}

TEST_F(FilePageDiskTest, AModifiedPageAsksAndASaveNeverOverwritesUnasked)
{
    const wxString path = WriteFile("part.nc", "G0 X1\n");
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    Edit* editor = page->GetEditor();
    editor->AppendText("(mine)\n");

    // Keep mine: the edits stay, and the save asks before it overwrites.
    WriteAsAnotherProgram(path, "G0 X2 (theirs)\n");
    {
        Answers answers({wxNO, wxNO});
        page->CheckFileOnDisk();
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked[0].text, "File part.nc was changed by another program.\n"
                                         "Reload it and lose your changes, or keep your text?");
        EXPECT_EQ(answers.asked[0].caption, "File changed on disk");
        EXPECT_EQ(Text(editor), "G0 X1\n(mine)\n");
        page->CheckFileOnDisk(); // the same change is not asked about twice
        EXPECT_EQ(answers.asked.size(), 1u);

        EXPECT_FALSE(page->QuerySave(false, false));
        ASSERT_EQ(answers.asked.size(), 2u);
        EXPECT_EQ(answers.asked[1].text, "File part.nc was changed on disk since it was opened or last saved.\n"
                                         "Overwrite it with this text?");
        EXPECT_EQ(ReadAll(path), "G0 X2 (theirs)\n");
        EXPECT_TRUE(editor->IsModified());
    }
    {
        Answers answers({wxYES});
        EXPECT_TRUE(page->QuerySave(false, false));
        EXPECT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(ReadAll(path), "G0 X1\n(mine)\n");
        // Saved by the page: the next save asks nothing.
        editor->AppendText("M2\n");
        EXPECT_TRUE(page->QuerySave(false, false));
        EXPECT_EQ(answers.asked.size(), 1u);
    }
    // Reload: the other program's text replaces the edits.
    editor->AppendText("(lost)\n");
    WriteAsAnotherProgram(path, "G0 X3 (theirs)\n");
    Answers answers({wxYES});
    page->CheckFileOnDisk();
    EXPECT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(Text(editor), "G0 X3 (theirs)\n");
    EXPECT_FALSE(editor->IsModifiedWritable());
}

TEST_F(FilePageDiskTest, AFileThatIsGoneLeavesTheTextAsUnsavedWork)
{
    const wxString path = WriteFile("gone.nc", "G0 X1\n");
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    Edit* editor = page->GetEditor();
    EXPECT_EQ(Label(page, EditorPanel::ID_DISK_STATE_LABEL), "");

    Answers answers({wxNO});
    ASSERT_TRUE(wxRenameFile(path, PathOf("elsewhere.nc")));
    page->CheckFileOnDisk();
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_TRUE(editor->IsNotOnDisk());
    EXPECT_TRUE(editor->IsModifiedWritable()); // closing asks to save it
    EXPECT_EQ(Label(page, EditorPanel::ID_DISK_STATE_LABEL), "Not on disk");
    EXPECT_EQ(Lines(page->GetOutputList()),
              std::vector<std::string>{" Warning! File " + path.utf8_string() +
                                       " was deleted or renamed: the text is no longer on disk. Save it to keep it."});
    // Closing asks; answered No, nothing is written.
    EXPECT_TRUE(page->QuerySave(true, false));
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].text, "File gone.nc is not saved!\nSave file before closing?");
    EXPECT_FALSE(wxFileExists(path));

    // A save writes it back, as it is shown.
    EXPECT_TRUE(page->QuerySave(false, false));
    EXPECT_EQ(ReadAll(path), "G0 X1\n");
    EXPECT_FALSE(editor->IsNotOnDisk());
    EXPECT_EQ(Label(page, EditorPanel::ID_DISK_STATE_LABEL), "");
}

TEST_F(FilePageDiskTest, TheEncodingIsShownAndCanBeChosenForReadingAndSaving)
{
    // "(Привет мир)" from a Windows CAM post-processor.
    const std::string cp1251 = "G0 X1 (\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0)\n";
    const wxString path = WriteFile("post.nc", cp1251);
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    Edit* editor = page->GetEditor();
    EXPECT_EQ(Text(editor), "G0 X1 (\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80)\n");
    EXPECT_EQ(Label(page, EditorPanel::ID_ENCODING_LABEL), "Windows-1251");
    gui_test::Screenshot(frame.get(), "page_encoding_label");

    // Typing Cyrillic and saving keeps the file's code page.
    editor->AppendText(wxString::FromUTF8("(\xD0\x96)\n"));
    ASSERT_TRUE(page->QuerySave(false, false));
    EXPECT_EQ(ReadAll(path), cp1251 + "(\xC6)\n");

    wxArrayString offered;
    int choice = -1;
    EncodingChoiceHook hook([&](const wxString& caption, const wxArrayString& choices) {
        offered = choices;
        offered.Insert(caption, 0);
        return choice;
    });
    auto index = [&](const char* name) { return offered.Index(name) - 1; };

    // Cancelled: nothing changes.
    EXPECT_FALSE(page->ReopenWithEncoding());
    ASSERT_GT(offered.size(), 6u);
    EXPECT_EQ(offered[0], "Reopen with encoding");
    EXPECT_NE(offered.Index("KOI8-R"), wxNOT_FOUND);

    choice = index("KOI8-R");
    ASSERT_TRUE(page->ReopenWithEncoding());
    EXPECT_EQ(Label(page, EditorPanel::ID_ENCODING_LABEL), "KOI8-R");
    EXPECT_NE(Text(editor).find("G0 X1 ("), std::string::npos);
    EXPECT_FALSE(editor->IsModified());
    choice = index("Windows-1251");
    ASSERT_TRUE(page->ReopenWithEncoding());
    EXPECT_EQ(Text(editor),
              "G0 X1 (\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80)\n(\xD0\x96)\n");

    // Saved in UTF-8, unmodified as it is: the bytes change, the text not.
    choice = index("UTF-8");
    ASSERT_TRUE(page->SaveWithEncoding());
    EXPECT_EQ(offered[0], "Save with encoding");
    EXPECT_EQ(ReadAll(path), Text(editor));
    EXPECT_EQ(Label(page, EditorPanel::ID_ENCODING_LABEL), "UTF-8");

    // A file that is not valid in the chosen encoding is not read in it.
    Answers answers;
    choice = index("UTF-8");
    WriteAsAnotherProgram(path, cp1251);
    page->CheckFileOnDisk();
    EXPECT_FALSE(page->ReopenWithEncoding());
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].text, "File post.nc can not be read as UTF-8.");
    EXPECT_EQ(Label(page, EditorPanel::ID_ENCODING_LABEL), "Windows-1251");
}

TEST_F(FilePageDiskTest, ACharacterTheFileCannotHoldAsksBeforeUtf8)
{
    const std::string latin = "G0 (caf\xE9 na\xEFve cr\xE8me)\n";
    const wxString path = WriteFile("western.nc", latin);
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    Edit* editor = page->GetEditor();
    const wxString shown = Label(page, EditorPanel::ID_ENCODING_LABEL);
    ASSERT_TRUE(shown == "ISO-8859-1" || shown == "Windows-1252") << shown;
    editor->AppendText(wxString::FromUTF8("(\xD0\x96)\n"));

    {
        Answers answers({wxNO});
        EXPECT_FALSE(page->QuerySave(false, false));
        ASSERT_EQ(answers.asked.size(), 1u); // no "could not be saved" after a No
        EXPECT_EQ(answers.asked[0].text,
                  wxString::FromUTF8("The character \"\xD0\x96\" on line 2 can not be written in ") + shown +
                      ".\nSave the file in UTF-8 instead?");
        EXPECT_EQ(ReadAll(path), latin);
        EXPECT_TRUE(editor->IsModified());
    }
    Answers answers({wxYES});
    EXPECT_TRUE(page->QuerySave(false, false));
    EXPECT_EQ(ReadAll(path), "G0 (caf\xC3\xA9 na\xC3\xAFve cr\xC3\xA8me)\n(\xD0\x96)\n");
    EXPECT_EQ(Label(page, EditorPanel::ID_ENCODING_LABEL), "UTF-8");
}

TEST_F(FilePageDiskTest, AJobRunsOnWhatTheUserSees)
{
    const wxString path = WriteFile("seen.nc", "G0 X1\nM2\n");
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    WriteAsAnotherProgram(path, "G0 X1\nG6\nM2\n");
    Answers answers;
    EXPECT_EQ(page->GetFileForJob(), path);
    EXPECT_EQ(Text(page->GetEditor()), "G0 X1\nG6\nM2\n");

    // A page never saved has no file: it asks for a name, and never reads a
    // file that happens to have its default name.
    WriteFile("unnamed.nc", "(someone else's)\n");
    FilePage* fresh = frame->AddPage(1, PathOf("unnamed.nc"), true);
    fresh->GetEditor()->SetText("G0 X5\nM2\n");
    fresh->GetEditor()->SetSavePoint();
    std::vector<wxString> asked;
    wxString name;
    SaveFileDialogHook dialog([&](const wxString& title, const wxString&, const wxString&) {
        asked.push_back(title);
        return name;
    });
    EXPECT_EQ(fresh->GetFileForJob(), "");
    EXPECT_EQ(asked, std::vector<wxString>{"Save file as"});
    name = PathOf("mine.nc");
    EXPECT_EQ(fresh->GetFileForJob(), name);
    EXPECT_EQ(ReadAll(name), "G0 X5\nM2\n");
    EXPECT_EQ(ReadAll(PathOf("unnamed.nc")), "(someone else's)\n");
}

TEST_F(FilePageDiskTest, ADrawingLeavesTheCaretAndTheViewWhereTheyWere)
{
    const wxString path = WriteFile("draw.nc", LongProgram() + LongProgram() + LongProgram());
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    Edit* editor = page->GetEditor();
    editor->GotoLine(45);
    editor->SetFirstVisibleLine(35);
    ASSERT_EQ(editor->GetFirstVisibleLine(), 35);
    const int caret = editor->GetCurrentPos();

    auto* button = dynamic_cast<FlatButton*>(page->GetEditorPanel()->FindWindow(EditorPanel::ID_DRAW3D));
    ASSERT_NE(button, nullptr);
    button->Click();
    ASSERT_TRUE(gui_test::WaitFor([&] { return !page->GetWorker()->IsDrawing() && !page->GetOutputPane()->IsBusy(); }));
    EXPECT_EQ(editor->GetCurrentPos(), caret);
    EXPECT_EQ(editor->GetSelectionStart(), editor->GetSelectionEnd());
    EXPECT_EQ(editor->GetFirstVisibleLine(), 35);
}

TEST_F(FilePageDiskTest, WhileItsFileIsReadThePageSaysSoAndSavesNoPartOfIt)
{
    BackgroundLoadSizeHook background([] { return std::size_t(0); });
    const wxString path = WriteFile("big.nc", LongProgram() + "(\xCF\xF0\xE8\xE2\xE5\xF2)\n");
    FramePtr frame = MakeFrame();
    const int modified = frame->modified_events;
    // Made as the frame makes a page, and looked at before the event loop
    // turns again.
    auto* page = new FilePage(frame->Book(), gui_test::Context(), 0, path, false);
    frame->Book()->AddPage(page, path, true);
    Edit* editor = page->GetEditor();
    ASSERT_TRUE(editor->IsLoading());
    EXPECT_EQ(Label(page, EditorPanel::ID_POSITION_LABEL), "Loading the file...");
    EXPECT_NE(page->GetViewPanel(), nullptr); // a G-code page by its name

    Answers answers;
    std::vector<wxString> asked;
    SaveFileDialogHook dialog([&](const wxString& title, const wxString&, const wxString&) {
        asked.push_back(title);
        return PathOf("copy.nc");
    });
    EncodingChoiceHook encoding([&](const wxString& caption, const wxArrayString&) {
        asked.push_back(caption);
        return 0;
    });
    // Saved elsewhere now, the copy would hold a part of the text.
    EXPECT_FALSE(page->QuerySave(false, true));
    EXPECT_FALSE(page->SaveWithEncoding());
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(wxFileExists(PathOf("copy.nc")));
    // A job reads the file itself; closing has nothing to ask.
    EXPECT_EQ(page->GetFileForJob(), path);
    EXPECT_TRUE(page->QuerySave(true, false));
    EXPECT_TRUE(answers.asked.empty());

    ASSERT_TRUE(gui_test::WaitFor([&] { return !editor->IsLoading(); }));
    EXPECT_EQ(Label(page, EditorPanel::ID_POSITION_LABEL), "Line 1, Column 1");
    EXPECT_EQ(Label(page, EditorPanel::ID_ENCODING_LABEL), "Windows-1251");
    EXPECT_EQ(Text(editor), LongProgram() + "(\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82)\n");
    EXPECT_FALSE(editor->IsModifiedWritable());
    EXPECT_EQ(frame->modified_events, modified);
    editor->AppendText("G0\n");
    EXPECT_TRUE(editor->IsModifiedWritable());
    EXPECT_GT(frame->modified_events, modified);
}

TEST_F(FilePageDiskTest, APageClosedWhileItsFileIsReadGoesCleanly)
{
    BackgroundLoadSizeHook background([] { return std::size_t(0); });
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += LongProgram();
    const wxString path = WriteFile("closed.nc", text);
    FramePtr frame = MakeFrame();
    Answers answers;
    // Closed at once, and at a few moments of the read.
    for (int wait = 0; wait <= 20; wait += 5) {
        auto* page = new FilePage(frame->Book(), gui_test::Context(), 0, path, false);
        frame->Book()->AddPage(page, path, true);
        ASSERT_TRUE(page->GetEditor()->IsLoading());
        if (wait > 0)
            gui_test::Pump(wait);
        ASSERT_TRUE(page->QuerySave(true, false));
        frame->ClosePage(page);
        gui_test::Pump(10);
    }
    EXPECT_EQ(frame->Book()->GetPageCount(), 0u);
    EXPECT_TRUE(answers.asked.empty());
}

// The toolbar's file state in the light theme: the encoding and "Not on
// disk" in the theme's text colour.
class FilePageDiskLightTest : public PageTest {
protected:
    FilePageDiskLightTest() : PageTest("WHITE") {}
};

TEST_F(FilePageDiskLightTest, TheFileStateTakesTheThemeColours)
{
    const wxString path = WriteFile("light.nc", "G0 X1 (\xCF\xF0\xE8\xE2\xE5\xF2)\n");
    FramePtr frame = MakeFrame();
    FilePage* page = frame->AddPage(0, path, false);
    Answers answers;
    ASSERT_TRUE(wxRemoveFile(path));
    page->CheckFileOnDisk();
    gui_test::Pump(50);
    for (int id : {EditorPanel::ID_ENCODING_LABEL, EditorPanel::ID_DISK_STATE_LABEL}) {
        wxWindow* label = page->GetEditorPanel()->FindWindow(id);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->IsShown());
        EXPECT_EQ(label->GetForegroundColour(), ThemeColour("window_txt"));
        EXPECT_EQ(label->GetBackgroundColour(), ThemeColour("window"));
    }
    gui_test::Screenshot(frame.get(), "page_not_on_disk_light");
}

} // namespace
