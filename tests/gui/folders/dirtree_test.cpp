// The folders pane: the tree of added folders, its commands, its settings,
// its drop target, its scroll bars and the watcher that keeps it in step
// with the disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <wx/fswatcher.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "art/themecolour.h"
#include "commands/commandids.h"
#include "controls/desktoplauncher.h"
#include "controls/flatbutton.h"
#include "controls/flatrenderer.h"
#include "controls/flatscrollbar.h"
#include "controls/messagebox.h"
#include "folders/dirpane.h"
#include "folders/dirtree.h"
#include "shell_fixture.h"

using gui_test::WaitFor;
using shell_test::AppScope;
using shell_test::RecordingFrame;
using shell_test::TempDir;
using shell_test::WriteFile;

namespace {

// One message box as the hook received it: its text, caption and style flags, kept so a test can
// check both the wording and the buttons or icon asked for.
struct Message {
    wxString text, caption;
    long style;
};

// Fixture with a frame holding one DirPane on the left of a horizontal sizer, with a stretch
// spacer taking the rest of the width. tree is the pane's own tree control, and frame->got records
// every request the pane sends to the frame.
class DirPaneTest : public testing::Test {
protected:
    // folder is a fresh temporary directory for each test. app is declared before it, so the
    // application scope already exists when folder, the frame and the pane are built.
    DirPaneTest() : folder("dirpane")
    {
        frame = new RecordingFrame;
        pane = new DirPane(frame);
        wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(pane, 0, wxEXPAND);
        sizer->AddStretchSpacer();
        // The minimum width gives the pane 260 pixels, since the sizer gives it no share of the
        // free width.
        pane->SetMinSize(wxSize(260, -1));
        frame->SetSizer(sizer);
        // The frame is shown and laid out before any test runs, so label editing, bounding
        // rectangles and scroll bars work on a window with real sizes.
        frame->Show();
        frame->Layout();
        tree = pane->GetTree();
    }
    // Destroy goes through the toolkit, which also destroys the pane and the tree as the frame's
    // children.
    ~DirPaneTest() override { frame->Destroy(); }

    // Answers every message box with answer and records it.
    MessageBoxHook Answer(int answer)
    {
        // The hook is active only while the returned object is alive. Each box shown in that time
        // is appended to messages and answered with answer.
        return MessageBoxHook([this, answer](const wxString& text, const wxString& caption, long style) {
            messages.push_back({text, caption, style});
            return answer;
        });
    }

    // The texts of the children of an item, in order.
    std::vector<wxString> Children(const wxTreeItemId& parent) const
    {
        std::vector<wxString> names;
        wxTreeItemIdValue cookie;
        // GetFirstChild and GetNextChild share the cookie, so the walk follows display order. An
        // invalid id ends it, so an item without children gives an empty list.
        for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie))
            names.push_back(tree->GetItemText(c));
        return names;
    }

    // Searches from the root for the item of a path. An invalid id means the path is not shown in
    // the tree.
    wxTreeItemId Item(const wxString& path) const { return tree->FindItemByPath(tree->GetRootItem(), path); }

    void Select(const wxString& path)
    {
        const wxTreeItemId item = Item(path);
        // An ASSERT inside a void helper only returns from the helper. The calling test keeps
        // running, but the failure is still recorded with the path.
        ASSERT_TRUE(item.IsOk()) << path;
        tree->SelectItem(item);
    }

    // Ends a label edit of the item with this text, as the user would.
    void EditLabel(const wxString& path, const wxString& text)
    {
        const wxTreeItemId item = Item(path);
        ASSERT_TRUE(item.IsOk()) << path;
        // EnsureVisible expands the item's parents and scrolls to the item, so the edit control
        // opens over a shown row.
        tree->EnsureVisible(item);
        wxTextCtrl* edit = tree->EditLabel(item);
        ASSERT_NE(edit, nullptr);
        edit->SetValue(text);
        // false ends the edit as accepted, not cancelled, so the tree runs its end-of-edit
        // handling just as it would after the user presses Enter.
        tree->EndEditLabel(item, false);
        // Processes whatever the end-of-edit handler queued before the test looks at the disk or
        // the tree.
        gui_test::Pump(20);
    }

    AppScope app;
    TempDir folder;
    RecordingFrame* frame = nullptr;
    DirPane* pane = nullptr;
    DirTreeCtrl* tree = nullptr;
    std::vector<Message> messages;
};

} // namespace

TEST_F(DirPaneTest, FoldersComeFirstEveryLevelIsReadAndAFolderIsAddedOnce)
{
    // Layout: top holds Alpha, sub (with an empty folder inside), b.nc, A.ngc and a dot file.
    // plain.nc lies next to top.
    wxFileName::Mkdir(folder / "top/sub/empty", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(folder / "top/Alpha", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteFile(folder / "top/b.nc");
    WriteFile(folder / "top/A.ngc");
    WriteFile(folder / "top/.hidden");
    WriteFile(folder / "top/sub/part.gcmc");
    WriteFile(folder / "plain.nc");

    tree->AddPath(folder / "top");
    // The trailing slash names the same folder, and missing does not exist, so neither adds a
    // top-level entry. sub is added as its own entry even though it also lies inside top.
    tree->AddPath(folder / "top/"); // the same folder once more
    tree->AddPath(folder / "top/sub");
    tree->AddPath(folder / "missing");
    EXPECT_EQ(tree->GetTopLevelFolders(), (std::vector<wxString>{folder / "top", folder / "top/sub"}));

    const wxTreeItemId top = Item(folder / "top");
    ASSERT_TRUE(top.IsOk());
    EXPECT_EQ(tree->GetItemText(top), "top");
    // Folders are listed before files, each group sorted by name, and the dot file is not listed.
    EXPECT_EQ(Children(top), (std::vector<wxString>{"Alpha", "sub", "A.ngc", "b.nc"}));
    const wxTreeItemId sub = Item(folder / "top/sub");
    // Nested folders are read in full when the folder is added: sub's children, including empty,
    // exist without any expanding.
    EXPECT_EQ(Children(sub), (std::vector<wxString>{"empty", "part.gcmc"}));
    // An empty folder gets no expand button.
    EXPECT_FALSE(tree->ItemHasChildren(Item(folder / "top/sub/empty")));

    const DirTreeItemData* file = tree->GetPathData(Item(folder / "top/b.nc"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->m_isFile);
    EXPECT_EQ(tree->GetItemImage(Item(folder / "top/b.nc")), DirTreeCtrl::IMAGE_FILE);
    EXPECT_EQ(tree->GetItemImage(sub), DirTreeCtrl::IMAGE_FOLDER);
    EXPECT_FALSE(tree->GetPathData(sub)->m_isFile);
    EXPECT_EQ(tree->GetItemTextColour(sub), ThemeColour("window_txt"));

    // A regular file is opened, not added.
    tree->AddPath(folder / "plain.nc");
    // Exactly one request reached the frame, so the missing path and the repeated folder asked for
    // nothing.
    ASSERT_EQ(frame->got.size(), 1u);
    EXPECT_EQ(frame->got[0].kind, "open");
    EXPECT_EQ(frame->got[0].path, folder / "plain.nc");
}

TEST_F(DirPaneTest, LinkToAFolderAboveIsShownButNotReadAgain)
{
    wxFileName::Mkdir(folder / "loop/inner", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // back is a link that points to loop itself, so a reader that followed it as a folder would
    // never stop.
    ASSERT_EQ(::symlink((folder / "loop").utf8_str(), (folder / "loop/inner/back").utf8_str()), 0);
    tree->AddPath(folder / "loop");
    const wxTreeItemId back = Item(folder / "loop/inner/back");
    ASSERT_TRUE(back.IsOk());
    // The link is listed, but it has no children, so reading stops at a folder it has already
    // entered.
    EXPECT_FALSE(tree->ItemHasChildren(back));
}

TEST_F(DirPaneTest, RenamingAFileRenamesItOnDiskAndTellsTheFrame)
{
    wxFileName::Mkdir(folder / "work", wxS_DIR_DEFAULT, 0);
    WriteFile(folder / "work/old.nc");
    tree->AddPath(folder / "work");
    // Expanding the folder makes its file rows visible before the label edit starts.
    tree->Expand(Item(folder / "work"));

    EditLabel(folder / "work/old.nc", "new.nc");
    EXPECT_FALSE(wxFileExists(folder / "work/old.nc"));
    EXPECT_TRUE(wxFileExists(folder / "work/new.nc"));
    const wxTreeItemId item = Item(folder / "work/new.nc");
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(tree->GetItemText(item), "new.nc");
    ASSERT_EQ(frame->got.size(), 1u);
    EXPECT_EQ(frame->got[0].kind, "renamed");
    // The report carries the old path in path and the new path in newPath.
    EXPECT_EQ(frame->got[0].path, folder / "work/old.nc");
    EXPECT_EQ(frame->got[0].newPath, folder / "work/new.nc");
}

TEST_F(DirPaneTest, RenameThatWouldReplaceOrLeaveTheFolderFailsVisibly)
{
    wxFileName::Mkdir(folder / "work/dir", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteFile(folder / "work/a.nc", "A");
    WriteFile(folder / "work/b.nc", "B");
    tree->AddPath(folder / "work");
    tree->Expand(Item(folder / "work"));
    auto hook = Answer(wxOK);

    // Every label is refused. b.nc would replace an existing file and dir an existing folder.
    // ../a.nc and x/a.nc name another folder, .. is the parent, and an empty label is no name at
    // all.
    for (const char* label : {"b.nc", "dir", "../a.nc", "x/a.nc", "..", ""}) {
        SCOPED_TRACE(label);
        messages.clear();
        EditLabel(folder / "work/a.nc", label);
        ASSERT_EQ(messages.size(), 1u);
        // Each refusal shows one information box that names the old path, and the label reverts to
        // a.nc.
        EXPECT_EQ(messages[0].text, "Can not rename " + folder / "work/a.nc");
        EXPECT_EQ(messages[0].caption, "Renaming file");
        EXPECT_EQ(messages[0].style & wxICON_INFORMATION, wxICON_INFORMATION);
        EXPECT_EQ(tree->GetItemText(Item(folder / "work/a.nc")), "a.nc");
    }
    wxFFile b(folder / "work/b.nc");
    wxString content;
    b.ReadAll(&content);
    // b.nc still holds B, so no refused rename wrote over it.
    EXPECT_EQ(content, "B");
    EXPECT_TRUE(wxFileExists(folder / "work/a.nc"));
    // A refused rename reports nothing to the frame.
    EXPECT_TRUE(frame->got.empty());
}

TEST_F(DirPaneTest, RenamedFolderTakesItsEntriesAlong)
{
    wxFileName::Mkdir(folder / "work/old", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteFile(folder / "work/old/part.nc");
    tree->AddPath(folder / "work");
    tree->Expand(Item(folder / "work"));

    EditLabel(folder / "work/old", "renamed");
    EXPECT_TRUE(wxDirExists(folder / "work/renamed"));
    // The children's paths follow the new folder name, so a lookup by the new path finds the file.
    const wxTreeItemId part = Item(folder / "work/renamed/part.nc");
    ASSERT_TRUE(part.IsOk());
    tree->SelectItem(part);
    // Opening through the moved entry sends the new path, which shows that the item data changed
    // along with the label.
    tree->DoCommand(ID_DIR_OPEN);
    ASSERT_EQ(frame->got.size(), 2u);
    EXPECT_EQ(frame->got[0].kind, "renamed");
    EXPECT_EQ(frame->got[1].kind, "open");
    EXPECT_EQ(frame->got[1].path, folder / "work/renamed/part.nc");
}

TEST_F(DirPaneTest, DeleteAsksFirstAndReportsWhatItCouldNotRemove)
{
    wxFileName::Mkdir(folder / "work", wxS_DIR_DEFAULT, 0);
    WriteFile(folder / "work/keep.nc");
    WriteFile(folder / "work/gone.nc");
    tree->AddPath(folder / "work");
    const wxString keep = folder / "work/keep.nc";
    const wxString gone = folder / "work/gone.nc";

    {
        // Answering No leaves both the file and its item in place.
        auto no = Answer(wxNO);
        Select(keep);
        tree->DoCommand(ID_DIR_DELETE);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Do you really want to remove file " + keep);
        EXPECT_EQ(messages[0].caption, "Removing file(s)");
        // The question offers Yes and No, with No as the default button and a question icon.
        EXPECT_EQ(messages[0].style & (wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION),
                  wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
        EXPECT_TRUE(wxFileExists(keep));
        EXPECT_TRUE(Item(keep).IsOk());
    }
    {
        auto yes = Answer(wxYES);
        Select(gone);
        tree->DoCommand(ID_DIR_DELETE);
        EXPECT_FALSE(wxFileExists(gone));
        EXPECT_FALSE(Item(gone).IsOk());
        ASSERT_EQ(frame->got.size(), 1u);
        EXPECT_EQ(frame->got[0].kind, "deleted");
        EXPECT_EQ(frame->got[0].path, gone);

        // Removed by someone else meanwhile: the removal fails and says so.
        messages.clear();
        Select(keep);
        // The file goes from the disk after the selection, while its item is still in the tree.
        wxRemoveFile(keep);
        tree->DoCommand(ID_DIR_DELETE);
        // Two boxes appear: the confirmation, answered Yes, and then the failure notice.
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1].text, "Can not remove " + keep);
        EXPECT_EQ(messages[1].caption, "Removing file(s)");
        // When the removal fails, the item stays and no new request reaches the frame.
        EXPECT_TRUE(Item(keep).IsOk());
        EXPECT_EQ(frame->got.size(), 1u);

        // Folders are never deleted.
        messages.clear();
        Select(folder / "work");
        tree->DoCommand(ID_DIR_DELETE);
        // No question is even asked, because the command does nothing when a folder is selected.
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(wxDirExists(folder / "work"));
    }
}

TEST_F(DirPaneTest, CommandsOnFilesAndFolders)
{
    wxFileName::Mkdir(folder / "work/sub", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteFile(folder / "work/sub/a.nc");
    tree->AddPath(folder / "work");
    std::vector<std::pair<DesktopLauncher::Kind, wxString>> launched;
    // Each launch request goes to this hook instead of the desktop. The hook records the kind and
    // the target and reports success.
    DesktopLauncher::Hook launcher([&](DesktopLauncher::Kind kind, const wxString& target) {
        launched.push_back({kind, target});
        return true;
    });

    // Nothing selected: nothing happens.
    tree->UnselectAll();
    // Runs each command id from ID_DIR_OPEN to ID_DIR_OPEN_FOLDER with nothing selected. The count
    // of three requests checked later shows that none of them acted.
    for (int id = ID_DIR_OPEN; id <= ID_DIR_OPEN_FOLDER; ++id)
        tree->DoCommand(id);

    Select(folder / "work/sub/a.nc");
    tree->DoCommand(ID_DIR_OPEN);
    tree->DoCommand(ID_DIR_NEW_GCMC);      // in the file's folder
    tree->DoCommand(ID_DIR_OPEN_FOLDER);   // a folder command: ignored on a file
    tree->DoCommand(ID_DIR_REMOVE_FOLDER); // likewise
    Select(folder / "work/sub");
    tree->DoCommand(ID_DIR_NEW_GCODE);
    tree->DoCommand(ID_DIR_OPEN_FOLDER);
    tree->DoCommand(ID_DIR_REMOVE_FOLDER); // not a top-level folder
    gui_test::Pump(50);                    // the new-file events are queued

    ASSERT_EQ(frame->got.size(), 3u);
    EXPECT_EQ(frame->got[0].kind, "open");
    EXPECT_EQ(frame->got[0].path, folder / "work/sub/a.nc");
    EXPECT_EQ(frame->got[1].kind, "new");
    // number is the document kind: 2 for the GCMC command and 1 for the G-code command. In both
    // cases the path is the folder, which for a selected file is that file's own folder.
    EXPECT_EQ(frame->got[1].number, 2);
    EXPECT_EQ(frame->got[1].path, folder / "work/sub");
    EXPECT_EQ(frame->got[1].newPath, ""); // no text
    EXPECT_EQ(frame->got[2].kind, "new");
    EXPECT_EQ(frame->got[2].number, 1);
    EXPECT_EQ(frame->got[2].path, folder / "work/sub");
    // Only the folder command on the folder reached the launcher, because the same command on the
    // file was ignored.
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].first, DesktopLauncher::FOLDER);
    EXPECT_EQ(launched[0].second, folder / "work/sub");
    // Removing a nested folder from the pane does nothing, so sub is still shown.
    EXPECT_TRUE(Item(folder / "work/sub").IsOk());

    // The frame forwards the pane's commands from its own menus.
    Select(folder / "work/sub/a.nc");
    // A menu event sent to the pane's handler, as the frame forwards it, runs the same command as
    // DoCommand.
    wxCommandEvent forwarded(wxEVT_MENU, ID_DIR_OPEN);
    pane->GetEventHandler()->ProcessEvent(forwarded);
    ASSERT_EQ(frame->got.size(), 4u);
    EXPECT_EQ(frame->got[3].kind, "open");

    // Removing the top-level folder changes nothing on disk.
    Select(folder / "work");
    tree->DoCommand(ID_DIR_REMOVE_FOLDER);
    // Only the pane's list changes: no folders are left in it, while the files stay on disk.
    EXPECT_TRUE(tree->GetTopLevelFolders().empty());
    EXPECT_TRUE(wxFileExists(folder / "work/sub/a.nc"));
}

TEST_F(DirPaneTest, ContextMenusOfFilesAndFolders)
{
    wxFileName::Mkdir(folder / "work/sub", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteFile(folder / "work/a.nc");
    tree->AddPath(folder / "work");
    auto entries = [&](const wxString& path) {
        // CreateItemMenu hands over a new menu, and the unique_ptr deletes it after it is read.
        std::unique_ptr<wxMenu> menu(tree->CreateItemMenu(Item(path)));
        std::vector<std::pair<int, wxString>> items;
        for (wxMenuItem* item : menu->GetMenuItems())
            items.push_back({item->IsSeparator() ? 0 : item->GetId(), item->GetItemLabel()});
        return items;
    };
    using Entries = std::vector<std::pair<int, wxString>>;
    // A file's menu offers open, rename and delete, and ends with a separator.
    EXPECT_EQ(entries(folder / "work/a.nc"),
              (Entries{{ID_DIR_OPEN, "&Open"}, {ID_DIR_RENAME, "&Rename"}, {ID_DIR_DELETE, "&Delete"}, {0, ""}}));
    const Entries folderEntries{{ID_DIR_NEW_GCODE, "&New G-Code"},
                                {ID_DIR_NEW_GCMC, "New GCMC"},
                                {ID_DIR_RENAME, "Rename"},
                                {ID_DIR_OPEN_FOLDER, "Open folder"}};
    EXPECT_EQ(entries(folder / "work/sub"), folderEntries);
    // A top-level folder gets the same entries as a nested folder, plus the remove entry at the
    // end.
    Entries top = folderEntries;
    top.push_back({ID_DIR_REMOVE_FOLDER, "Remove folder from pane"});
    EXPECT_EQ(entries(folder / "work"), top);
}

TEST_F(DirPaneTest, ActivationOpensFilesAndFoldsFolders)
{
    wxFileName::Mkdir(folder / "work/sub", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteFile(folder / "work/sub/a.nc");
    tree->AddPath(folder / "work");
    auto activate = [&](const wxString& path) {
        // A hand-built activation event, of the kind a double click or the Enter key sends.
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, Item(path));
        tree->GetEventHandler()->ProcessEvent(event);
    };
    const wxTreeItemId top = Item(folder / "work");
    // A top-level folder starts collapsed, and each activation toggles it.
    EXPECT_FALSE(tree->IsExpanded(top));
    activate(folder / "work");
    EXPECT_TRUE(tree->IsExpanded(top));
    activate(folder / "work");
    EXPECT_FALSE(tree->IsExpanded(top));
    // Activating a file opens it rather than folding anything.
    activate(folder / "work/sub/a.nc");
    ASSERT_EQ(frame->got.size(), 1u);
    EXPECT_EQ(frame->got[0].path, folder / "work/sub/a.nc");
}

TEST_F(DirPaneTest, DropAddsFoldersAndOpensFiles)
{
    wxFileName::Mkdir(folder / "dropped", wxS_DIR_DEFAULT, 0);
    WriteFile(folder / "one.nc");
    wxArrayString files;
    files.Add(folder / "dropped");
    files.Add(folder / "one.nc");
    files.Add(folder / "nothing-here");
    // The drop target must be the pane's file drop handler, or the cast yields null.
    auto* target = dynamic_cast<DnDFile*>(tree->GetDropTarget());
    ASSERT_NE(target, nullptr);
    // The drop returns true even though one of the three paths is missing. The folder is added,
    // the file is opened and the missing path is skipped.
    EXPECT_TRUE(target->OnDropFiles(0, 0, files));
    EXPECT_EQ(tree->GetTopLevelFolders(), std::vector<wxString>{folder / "dropped"});
    ASSERT_EQ(frame->got.size(), 1u);
    EXPECT_EQ(frame->got[0].path, folder / "one.nc");
}

TEST_F(DirPaneTest, SettingsBringBackTheFoldersInOrderAndTheVisibility)
{
    for (const char* name : {"zeta", "alpha", "gone"})
        wxFileName::Mkdir(folder / name, wxS_DIR_DEFAULT, 0);
    for (const char* name : {"zeta", "alpha", "gone"})
        tree->AddPath(folder / name);
    // The pane is hidden before saving, so the stored visibility is hidden.
    pane->Hide();
    pane->Save(app.Config());
    // gone is removed from the disk between saving and loading, so loading has to skip it.
    wxFileName::Rmdir(folder / "gone");
    app.Restart();

    DirPane* again = new DirPane(frame);
    // The config's current path is set before Load. The check below shows that Load puts it back
    // after reading its own group.
    app.Config().SetPath("/QUORVEL");
    // Load returns the stored visibility: false, because the pane was hidden when saved.
    EXPECT_FALSE(again->Load(app.Config()));
    // The folders come back in the order they were added (zeta before alpha, unsorted), and the
    // vanished folder is dropped.
    EXPECT_EQ(again->GetTree()->GetTopLevelFolders(), (std::vector<wxString>{folder / "zeta", folder / "alpha"}));
    EXPECT_EQ(app.Config().GetPath(), "/QUORVEL");

    // A shown pane is stored as shown; nothing stored means shown.
    again->Show();
    again->Save(app.Config());
    app.Restart();
    EXPECT_TRUE(pane->Load(app.Config()));
    // With the group deleted, nothing is stored, and Load reports the pane as shown.
    app.Config().DeleteGroup("/DIRPANE");
    EXPECT_TRUE(pane->Load(app.Config()));
}

TEST_F(DirPaneTest, HeaderButtonHidesThePaneThroughTheFrame)
{
    FlatButton* close = nullptr;
    // The close button is taken to be the FlatButton child with a positive command id.
    for (wxWindow* child : pane->GetChildren())
        if (auto* button = dynamic_cast<FlatButton*>(child); button && button->m_commandId > 0)
            close = button;
    ASSERT_NE(close, nullptr);
    close->Click();
    // The click reaches the frame through the event queue, so the test waits for it.
    ASSERT_TRUE(WaitFor([&] { return !frame->got.empty(); }));
    EXPECT_EQ(frame->got[0].kind, "menu");
    // The button sends the frame the toggle-folders menu command instead of hiding the pane
    // itself.
    EXPECT_EQ(frame->got[0].number, ID_CMD_TOGGLE_FOLDERS);
}

TEST_F(DirPaneTest, WatcherKeepsTheTreeInStepWithTheDisk)
{
    wxFileName::Mkdir(folder / "work/sub", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    tree->AddPath(folder / "work");
    tree->AddPath(folder / "work/sub"); // shown twice: under "work" and on its own
    // The watcher's owner is the tree, so its events are delivered to the tree.
    wxFileSystemWatcher watcher;
    watcher.SetOwner(tree);
    tree->SetWatcher(&watcher);
    // Gives the watch time to start before any file changes.
    gui_test::Pump(100);

    auto shown = [&](const wxString& path) { return tree->FindItemsByPath(path).size(); };
    WriteFile(folder / "work/outside.nc");
    EXPECT_TRUE(WaitFor([&] { return shown(folder / "work/outside.nc") == 1; }));
    WriteFile(folder / "work/sub/twice.nc");
    // sub is shown twice, so a file created in it must appear under both items.
    EXPECT_TRUE(WaitFor([&] { return shown(folder / "work/sub/twice.nc") == 2; }));

    wxFileName::Mkdir(folder / "work/made", wxS_DIR_DEFAULT, 0);
    EXPECT_TRUE(WaitFor([&] { return shown(folder / "work/made") == 1; }));
    // Pumps again so that the new folder is watched before a file is written into it.
    gui_test::Pump(100);
    WriteFile(folder / "work/made/later.nc"); // in a folder made after the watch began
    EXPECT_TRUE(WaitFor([&] { return shown(folder / "work/made/later.nc") == 1; }));

    wxRenameFile(folder / "work/outside.nc", folder / "work/inside.nc");
    EXPECT_TRUE(WaitFor([&] { return shown(folder / "work/inside.nc") == 1; }));
    // A rename replaces the item: the old path is no longer shown, and the new one is shown with
    // its own name.
    EXPECT_EQ(shown(folder / "work/outside.nc"), 0u);
    EXPECT_EQ(tree->GetItemText(Item(folder / "work/inside.nc")), "inside.nc");

    // A safe save writes a hidden file and renames it to the real name.
    WriteFile(folder / "work/.saved.nc.tmp");
    wxRenameFile(folder / "work/.saved.nc.tmp", folder / "work/saved.nc");
    EXPECT_TRUE(WaitFor([&] { return shown(folder / "work/saved.nc") == 1; }));

    wxRemoveFile(folder / "work/sub/twice.nc");
    EXPECT_TRUE(WaitFor([&] { return shown(folder / "work/sub/twice.nc") == 0; }));
    gui_test::Pump(100);
    std::vector<wxString> names = Children(Item(folder / "work"));
    // The hidden temporary file is not left in the list, and the renamed result appears exactly
    // once.
    EXPECT_EQ(std::count(names.begin(), names.end(), ".saved.nc.tmp"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "saved.nc"), 1);
    // The watcher is detached before the local watcher object is destroyed at the end of the test.
    tree->SetWatcher(nullptr);
}

TEST_F(DirPaneTest, ThemedScrollBarsFollowAndDriveTheTree)
{
    wxFileName::Mkdir(folder / "many", wxS_DIR_DEFAULT, 0);
    // Eighty long-named files make the list taller than the pane.
    for (int i = 0; i < 80; ++i)
        WriteFile(folder / wxString::Format("many/program_with_a_long_name_%02d.nc", i));
    tree->AddPath(folder / "many");
    tree->Expand(Item(folder / "many"));
    // The tree's own themed vertical bar.
    FlatScrollBar* bar = tree->GetScrollBar(wxVERTICAL);
    ASSERT_NE(bar, nullptr);
    // Waits until layout has shown the bar with a range larger than one page.
    ASSERT_TRUE(WaitFor([&] { return bar->IsShown() && bar->GetRange() > bar->GetPageSize(); }));
    // The bar's range equals the tree's count of scroll lines.
    EXPECT_EQ(bar->GetRange(), tree->GetScrollLines(wxVERTICAL));

    bar->DoAction("linedown");
    // linedown moves the view down by one line.
    EXPECT_EQ(tree->GetViewStart().y, 1);
    bar->DoAction("end");
    // end leaves the view at the last full page, at range minus thumb size.
    EXPECT_EQ(tree->GetViewStart().y, bar->GetRange() - bar->GetThumbSize());
    bar->DoAction("thumbmove", 3);
    // thumbmove sets the view start to the given line.
    EXPECT_EQ(tree->GetViewStart().y, 3);

    // Scrolling the tree itself moves the bar.
    tree->Scroll(0, 5);
    gui_test::Pump(20);
    EXPECT_EQ(bar->GetThumbPosition(), 5);
}

// The look test runs once for each theme name passed as the parameter.
class DirPaneLookTest : public DirPaneTest, public testing::WithParamInterface<const char*> {};

TEST_P(DirPaneLookTest, SelectedItemIsFlatWithItsOwnTextColour)
{
    app.SetTheme(GetParam());
    // The pane is told about the new theme so that it recolours itself.
    pane->UpdateThemeColor();
    // The application's renderer, as its traits make it. The toolkit makes
    // its own on first use, which would replace one set before.
    wxRendererNative::Get();
    // Set returns the renderer it replaces, and the test puts that one back at the end.
    wxRendererNative* previous = wxRendererNative::Set(new FlatRenderer);

    wxFileName::Mkdir(folder / "project/parts", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (const char* name : {"flange.nc", "pocket.ngc", "engrave.gcmc"})
        WriteFile(folder / ("project/" + wxString(name)));
    WriteFile(folder / "project/parts/bracket.nc");
    tree->AddPath(folder / "project");
    tree->Expand(Item(folder / "project"));
    tree->Expand(Item(folder / "project/parts"));
    Select(folder / "project/pocket.ngc");
    frame->Layout();
    gui_test::Pump(100);

    const std::string shot = gui_test::Screenshot(pane, std::string("dirpane_") + GetParam());
    wxImage image(shot);
    ASSERT_TRUE(image.IsOk());
    wxRect row;
    ASSERT_TRUE(tree->GetBoundingRect(Item(folder / "project/pocket.ngc"), row));
    const wxPoint origin = tree->GetPosition();
    // Cuts the selected row out of the screenshot: the tree's offset in the pane plus the row's
    // top, across the whole client width.
    const wxImage selected = image.GetSubImage(wxRect(origin.x, origin.y + row.y, tree->GetClientSize().x, row.height));
    // At least one pixel has the hover text colour, which is the colour of the selected label.
    EXPECT_GT(theme_test::CountColour(selected, ThemeColour("window_txt_hover")), 0);
    // More than half of the row is the plain window colour, so the selection is drawn flat rather
    // than filled.
    EXPECT_GT(theme_test::CountColour(selected, ThemeColour("window")), selected.GetWidth() * selected.GetHeight() / 2);

    // Restores the earlier renderer and deletes the FlatRenderer that Set hands back.
    delete wxRendererNative::Set(previous);
}

// Runs the look test once with BLACK and once with WHITE.
INSTANTIATE_TEST_SUITE_P(DirPaneThemes, DirPaneLookTest, testing::Values("BLACK", "WHITE"));
