// The frame and the files of its documents: another program's changes
// reach the pages through the watcher, and deleting an open document's file
// from the folders pane asks about its unsaved edits first.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "appframe_fixture.h"
#include "commands/commandids.h"
#include "folders/dirpane.h"
#include "folders/dirtree.h"
#include "page/encodingchoice.h"
#include "page/savefiledialog.h"

using frame_test::FrameTest;

namespace {

std::string ReadAll(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class FrameDiskTest : public FrameTest {
protected:
    // Selects the file in the folders pane and deletes it from there.
    void DeleteFromPane(const wxString& path)
    {
        DirTreeCtrl* tree = frame->GetDirPane()->GetTree();
        const std::vector<wxTreeItemId> items = tree->FindItemsByPath(path);
        ASSERT_EQ(items.size(), 1u) << path;
        tree->SelectItem(items[0]);
        tree->DoCommand(ID_DIR_DELETE);
    }
};

TEST_F(FrameDiskTest, AnotherProgramsChangesReachThePagesThroughTheWatcher)
{
    const wxString a = MakeFile("a.nc", "G0 X1\n");
    ASSERT_TRUE(frame->OpenFile(a, false));
    frame->StartFileWatcher();
    ASSERT_NE(frame->GetDocumentWatcher(), nullptr);
    EXPECT_EQ(frame->GetDocumentWatcher()->GetWatchedPathsCount(), 1);
    // A file opened later, in another folder, is watched too.
    wxFileName::Mkdir(files / "other", wxS_DIR_DEFAULT, 0);
    const wxString b = MakeFile("other/b.nc", "G0 X2\n");
    ASSERT_TRUE(frame->OpenFile(b, false));
    EXPECT_EQ(frame->GetDocumentWatcher()->GetWatchedPathsCount(), 2);
    gui_test::Pump(100);

    // Written in place, and replaced by a rename as many editors save.
    shell_test::WriteFile(a, "G0 X1 (changed)\n");
    shell_test::WriteFile(files / "other/.b.tmp", "G0 X2 (replaced)\n");
    ASSERT_TRUE(wxRenameFile(files / "other/.b.tmp", b));
    EXPECT_TRUE(gui_test::WaitFor([&] {
        return EditorOf(1)->GetText() == "G0 X1 (changed)\n" && EditorOf(2)->GetText() == "G0 X2 (replaced)\n";
    }));
    EXPECT_FALSE(EditorOf(1)->IsModified());
    EXPECT_TRUE(shown.empty());

    // Renamed away: the page keeps the text as unsaved work.
    ASSERT_TRUE(wxRenameFile(a, files / "moved.nc"));
    EXPECT_TRUE(gui_test::WaitFor([&] { return EditorOf(1)->IsNotOnDisk(); }));
    EXPECT_EQ(TabText(1), "a.nc*");

    // A closed page's folder is no longer watched.
    answer = [](const wxString&, const wxString&, long) { return int(wxNO); };
    ASSERT_TRUE(frame->DoClosePage(2));
    EXPECT_EQ(frame->GetDocumentWatcher()->GetWatchedPathsCount(), 1);
}

TEST_F(FrameDiskTest, DeletingAModifiedOpenFileFromTheFoldersPaneAsksFirst)
{
    const wxString path = MakeFile("open.nc", "G0 X1\n");
    const wxString plain = MakeFile("plain.nc");
    frame->StartFileWatcher(); // the pane learns of the saved copy
    frame->AddFolderToPane(files.Path());
    ASSERT_TRUE(frame->OpenFile(path, false));
    EditorOf(1)->AppendText("(edits)\n");

    // Yes to the removal, then Cancel: the file and the page stay.
    std::vector<int> answers = {wxYES, wxCANCEL};
    answer = [&](const wxString&, const wxString&, long) {
        if (answers.empty())
            return int(wxOK);
        const int next = answers.front();
        answers.erase(answers.begin());
        return next;
    };
    DeleteFromPane(path);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "File open.nc is open and has unsaved changes.\n"
                             "Save the changes to another file, or close it without saving?");
    EXPECT_EQ(shown[1].caption, "Removing file(s)");
    EXPECT_EQ(shown[1].style & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
    EXPECT_TRUE(wxFileExists(path));
    ASSERT_EQ(frame->FindPage(path), 1);
    EXPECT_TRUE(EditorOf(1)->IsModified());

    // Saved elsewhere: the file goes, the page stays with the saved copy.
    const wxString copy = files / "copy.nc";
    SaveFileDialogHook dialog([&](const wxString&, const wxString&, const wxString&) { return copy; });
    answers = {wxYES, wxYES};
    DeleteFromPane(path);
    EXPECT_FALSE(wxFileExists(path));
    EXPECT_EQ(ReadAll(copy), "G0 X1\n(edits)\n");
    EXPECT_EQ(frame->FindPage(copy), 1);
    EXPECT_FALSE(EditorOf(1)->IsModified());
    ASSERT_TRUE(gui_test::WaitFor([&] { return !frame->GetDirPane()->GetTree()->FindItemsByPath(copy).empty(); }));

    // Closed without saving: the file and the page go.
    EditorOf(1)->AppendText("(more)\n");
    answers = {wxYES, wxNO};
    DeleteFromPane(copy);
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_EQ(frame->FindPage(copy), -1);

    // An unmodified document's file goes without the second question.
    ASSERT_TRUE(frame->OpenFile(plain, false));
    shown.clear();
    answers = {wxYES};
    DeleteFromPane(plain);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(wxFileExists(plain));
    EXPECT_EQ(frame->FindPage(plain), -1);
}

TEST_F(FrameDiskTest, TheEncodingCommandsActOnTheCurrentPage)
{
    const wxString path = MakeFile("post.nc", "(\xCF\xF0\xE8\xE2\xE5\xF2)\n");
    ASSERT_TRUE(frame->OpenFile(path, false));
    EXPECT_EQ(EditorOf(1)->GetFileEncoding(), CodePageEncoding("WINDOWS-1251"));
    std::vector<wxString> captions;
    EncodingChoiceHook hook([&](const wxString& caption, const wxArrayString& choices) {
        captions.push_back(caption);
        return choices.Index("UTF-8");
    });
    wxCommandEvent save(wxEVT_MENU, ID_MENU_SAVE_ENCODING);
    frame->ProcessWindowEvent(save);
    EXPECT_EQ(ReadAll(path), "(\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82)\n");
    wxCommandEvent reopen(wxEVT_MENU, ID_MENU_REOPEN_ENCODING);
    frame->ProcessWindowEvent(reopen);
    EXPECT_EQ(captions, (std::vector<wxString>{"Save with encoding", "Reopen with encoding"}));
    EXPECT_EQ(EditorOf(1)->GetFileEncoding(), FileEncoding(TextEncoding::Utf8, false));

    wxMenu* file = frame->GetMenuBar()->GetMenu(0);
    EXPECT_NE(file->FindItem(ID_MENU_SAVE_ENCODING), nullptr);
    EXPECT_NE(file->FindItem(ID_MENU_REOPEN_ENCODING), nullptr);
}

} // namespace
