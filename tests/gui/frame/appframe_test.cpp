// The main frame's documents: opening and new files, finding pages, closing
// with save questions, the tab menu and the frame's own events.
#include <gtest/gtest.h>

#include <wx/clntdata.h>
#include <wx/menu.h>

#include "appframe_fixture.h"
#include "commands/appevents.h"
#include "commands/commandids.h"
#include "welcome/welcomewnd.h"

using frame_test::FrameTest;

namespace {

// Adds nothing to FrameTest. The tests use its frame, its files directory, its shown list of
// message boxes and its page helpers.
class AppFrameTest : public FrameTest {};

} // namespace

TEST_F(AppFrameTest, StartsWithTheWelcomePageAndTheFoldersPane)
{
    EXPECT_EQ(frame->GetTitle(), "Brelvo");
    EXPECT_EQ(frame->GetName(), "frame");
    // Before any document is open, the notebook has one page: the welcome page.
    ASSERT_EQ(Pages(), 1u);
    EXPECT_NE(frame->GetWelcome(), nullptr);
    EXPECT_EQ(TabText(0), "Welcome");
    EXPECT_EQ(Book()->GetPageToolTip(0), "Welcome screen");
    // The pane manager holds both the notebook content pane and the Folders pane.
    EXPECT_TRUE(frame->GetPaneManager().GetPane("notebook_content").IsOk());
    EXPECT_TRUE(frame->GetPaneManager().GetPane("Folders").IsOk());
    EXPECT_TRUE(frame->IsDirPaneShown());
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);
}

TEST_F(AppFrameTest, NewDocumentsAreNumberedWhileTheirNamesAreOpen)
{
    // After OnlyDocuments, index 0 is the first new document, as the expected tabs show.
    OnlyDocuments();
    frame->NewFile(1, wxString(), false);
    frame->NewFile(1, wxString(), false);
    frame->NewFile(2, wxString(), false);
    frame->NewFile(1, wxString(), false);
    // Kind 1 makes .nc and kind 2 makes .gcmc, and each name is numbered on its own. The second
    // .nc becomes unnamed1, the .gcmc starts at unnamed, and the third .nc becomes unnamed2.
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"unnamed.nc", "unnamed1.nc", "unnamed.gcmc", "unnamed2.nc"}));
    // Each new document's page becomes the current one.
    EXPECT_EQ(Book()->GetSelection(), 3);
    EXPECT_TRUE(EditorOf(0)->IsNewDocument());

    // A closed page gives its name back.
    ASSERT_TRUE(frame->DoClosePage(0));
    frame->NewFile(1, wxString(), false);
    // Because unnamed.nc is closed, the next .nc reuses that free name instead of taking unnamed3.
    EXPECT_EQ(TabText(int(Pages()) - 1), "unnamed.nc");

    // In a folder the path is the folder's; the welcome page can go with it.
    frame->ShowWelcome();
    // true also closes the welcome page. The file name is the folder joined with the generated
    // name.
    FilePage* page = frame->NewFile(2, files.Path(), true);
    EXPECT_EQ(page->GetEditor()->GetFileName(), files / "unnamed.gcmc");
    EXPECT_EQ(Book()->GetPageToolTip(Book()->GetPageIndex(page)), files / "unnamed.gcmc");
    EXPECT_EQ(frame->GetWelcome(), nullptr);
    EXPECT_TRUE(shown.empty());
}

TEST_F(AppFrameTest, OpeningAnOpenFileSelectsItsPageAndReloadsOnRequest)
{
    const wxString a = MakeFile("a.nc", "G0 X1\n");
    const wxString b = MakeFile("b.nc", "G0 X2\n");
    ASSERT_TRUE(frame->OpenFile(a, false));
    ASSERT_TRUE(frame->OpenFile(b, false));
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"Welcome", "a.nc", "b.nc"}));
    EXPECT_EQ(frame->FindPage(a), 1);
    EXPECT_EQ(Book()->GetPageToolTip(1), a);

    // Another spelling of the same path finds the same page.
    shell_test::WriteFile(a, "G0 X9\n");
    // This spelling resolves to a.nc, so the existing page is selected and keeps its old text.
    ASSERT_TRUE(frame->OpenFile(files.Path() + "/./sub/../a.nc", false));
    EXPECT_EQ(Pages(), 3u);
    EXPECT_EQ(Book()->GetSelection(), 1);
    EXPECT_EQ(EditorOf(1)->GetText(), "G0 X1\n");

    // true asks for a reload, so the page now shows the new disk text.
    ASSERT_TRUE(frame->OpenFile(a, true));
    EXPECT_EQ(Pages(), 3u);
    EXPECT_EQ(EditorOf(1)->GetText(), "G0 X9\n");
    EXPECT_TRUE(shown.empty());
}

TEST_F(AppFrameTest, PathsDifferingInCaseAreTwoPagesAndTwoHistoryEntries)
{
    const wxString lower = MakeFile("part.nc");
    const wxString upper = MakeFile("PART.nc");
    ASSERT_TRUE(frame->OpenFile(lower, false));
    ASSERT_TRUE(frame->OpenFile(upper, false));
    EXPECT_EQ(Pages(), 3u);
    EXPECT_EQ(frame->FindPage(lower), 1);
    EXPECT_EQ(frame->FindPage(upper), 2);
    // The file system here tells letter case apart, so the history does too.
    EXPECT_EQ(data.Config().GetRecentFiles(), (std::vector<wxString>{upper, lower}));
}

TEST_F(AppFrameTest, WhatCannotBeReadIsNotOpened)
{
    const wxString unreadable = MakeFile("locked.nc");
    // Permissions 0 make the file unreadable to anyone but root.
    wxFileName(unreadable).SetPermissions(0);
    const bool root = wxFileName::IsFileReadable(unreadable);
    struct Case {
        wxString path;
    };
    // A missing file and a directory must both fail.
    std::vector<Case> cases = {{files / "missing.nc"}, {files.Path()}};
    if (!root) // root reads everything
        cases.push_back({unreadable});
    for (const Case& c : cases) {
        shown.clear();
        EXPECT_FALSE(frame->OpenFile(c.path, false)) << c.path;
        ASSERT_EQ(shown.size(), 1u) << c.path;
        EXPECT_EQ(shown[0].text, "Can not open file " + c.path + "!");
        EXPECT_EQ(shown[0].caption, "Error opening file");
    }
    // Nothing was added and no history was kept, and the notebook is not left frozen after the
    // failures.
    EXPECT_EQ(Pages(), 1u);
    EXPECT_TRUE(data.Config().GetRecentFiles().empty());
    EXPECT_FALSE(Book()->IsFrozen());
}

TEST_F(AppFrameTest, CloseAllStopsAtTheCancelledPage)
{
    for (const char* name : {"a.nc", "b.nc", "c.nc"})
        ASSERT_TRUE(frame->OpenFile(MakeFile(name), false));
    EditorOf(2)->AppendText("G1 X5\n");
    // UpdatePageTitle marks the modified page with an asterisk.
    frame->UpdatePageTitle(2);
    EXPECT_EQ(TabText(2), "b.nc*");

    AnswerSaveQuestions(wxCANCEL);
    wxCommandEvent closeAll(wxEVT_MENU, ID_MENU_CLOSE_ALL);
    // The welcome page and a.nc close. Cancel on b.nc stops the command, so b.nc and c.nc stay.
    frame->ProcessWindowEvent(closeAll);
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"b.nc*", "c.nc"}));
    EXPECT_FALSE(Book()->IsFrozen());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "File b.nc is not saved!\nSave file before closing?");
    EXPECT_EQ(shown[0].style & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);

    // "No" discards the changes and closes the rest.
    AnswerSaveQuestions(wxNO);
    frame->ProcessWindowEvent(closeAll);
    // With No, every page closes, the welcome page included.
    EXPECT_EQ(Pages(), 0u);
}

TEST_F(AppFrameTest, CloseAllButThisClosesTheOthers)
{
    OnlyDocuments();
    for (const char* name : {"a.nc", "b.nc", "c.nc"})
        ASSERT_TRUE(frame->OpenFile(MakeFile(name), false));
    wxCommandEvent butThis(wxEVT_MENU, ID_MENU_CLOSE_ALL_BUT_THIS);

    // The first page current: nothing before it is closed.
    Book()->SetSelection(0);
    // With page 0 current, every page after it closes.
    frame->ProcessWindowEvent(butThis);
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"a.nc"}));

    ASSERT_TRUE(frame->OpenFile(MakeFile("b.nc"), false));
    ASSERT_TRUE(frame->OpenFile(MakeFile("c.nc"), false));
    // With page 1 current, the pages on both sides of it close.
    Book()->SetSelection(1);
    frame->ProcessWindowEvent(butThis);
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"b.nc"}));

    // Alone: nothing to close.
    frame->ProcessWindowEvent(butThis);
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"b.nc"}));

    // A page that refuses keeps itself and the pages after it.
    ASSERT_TRUE(frame->OpenFile(MakeFile("c.nc"), false));
    ASSERT_TRUE(frame->OpenFile(MakeFile("d.nc"), false));
    // c.nc at index 1 is modified while b.nc at index 0 is current, and its question will be
    // cancelled.
    EditorOf(1)->AppendText("M2\n");
    Book()->SetSelection(0);
    AnswerSaveQuestions(wxCANCEL);
    frame->ProcessWindowEvent(butThis);
    // Two pages remain: the current b.nc and the refusing c.nc at index 1.
    EXPECT_EQ(Pages(), 2u);
    EXPECT_EQ(frame->FindPage(files / "c.nc"), 1);
    EXPECT_FALSE(Book()->IsFrozen());
}

TEST_F(AppFrameTest, WindowCloseAsksModifiedPagesAndStaysOnCancel)
{
    ASSERT_TRUE(frame->OpenFile(MakeFile("a.nc"), false));
    ASSERT_TRUE(frame->OpenFile(MakeFile("b.nc"), false));
    EditorOf(1)->AppendText("M2\n");
    // The current page is b.nc, not the modified a.nc.
    Book()->SetSelection(2);

    AnswerSaveQuestions(wxCANCEL);
    // Close(false) lets a handler veto the close, and it returns false when one does.
    EXPECT_FALSE(frame->Close(false)); // vetoed
    EXPECT_FALSE(frame->IsBeingDeleted());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "File a.nc is not saved!\nSave file before closing?");
    // The page asked was brought to the front.
    EXPECT_EQ(Book()->GetSelection(), 1);

    // "Quit" cannot be vetoed: the frame still stays.
    wxCommandEvent quit(wxEVT_MENU, wxID_EXIT);
    frame->ProcessWindowEvent(quit);
    EXPECT_FALSE(frame->IsBeingDeleted());
    // All three pages are still open.
    EXPECT_EQ(Pages(), 3u);
}

TEST_F(AppFrameTest, TabCloseButtonIsVetoedByACancelledQuestion)
{
    ASSERT_TRUE(frame->OpenFile(MakeFile("a.nc"), false));
    EditorOf(1)->AppendText("M2\n");
    AnswerSaveQuestions(wxCANCEL);
    // A notebook close event for page 1, built by hand as the tab's close button would send it.
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, Book()->GetId());
    close.SetSelection(1);
    close.SetEventObject(Book());
    Book()->GetEventHandler()->ProcessEvent(close);
    // Cancel vetoes the close.
    EXPECT_FALSE(close.IsAllowed());

    AnswerSaveQuestions(wxNO);
    wxAuiNotebookEvent again(wxEVT_AUINOTEBOOK_PAGE_CLOSE, Book()->GetId());
    again.SetSelection(1);
    again.SetEventObject(Book());
    Book()->GetEventHandler()->ProcessEvent(again);
    // No allows the close. A fresh event is used because the first one was vetoed.
    EXPECT_TRUE(again.IsAllowed());
}

TEST_F(AppFrameTest, TabMenuFollowsThePage)
{
    // items deletes the menu after reading it, so each menu can be passed to it only once.
    auto items = [](wxMenu* menu) {
        std::vector<std::pair<int, wxString>> list;
        for (wxMenuItem* item : menu->GetMenuItems())
            list.push_back({item->GetId(), item->IsSeparator() ? "-" : item->GetItemLabelText()});
        delete menu;
        return list;
    };
    using Items = std::vector<std::pair<int, wxString>>;

    // The welcome page alone: no file-page items, "Close all but this" off.
    wxMenu* welcomeMenu = frame->CreateTabMenu(0);
    // With the welcome page as the only page, "Close all but this" is disabled.
    EXPECT_FALSE(welcomeMenu->IsEnabled(ID_MENU_CLOSE_ALL_BUT_THIS));
    EXPECT_EQ(items(welcomeMenu), (Items{{ID_MENU_CLOSE, "Close"},
                                         {ID_MENU_CLOSE_ALL, "Close all"},
                                         {ID_MENU_CLOSE_ALL_BUT_THIS, "Close all but this"},
                                         {wxID_SEPARATOR, "-"},
                                         {ID_CMD_NEW_GCODE, "New G-Code"},
                                         {ID_CMD_NEW_GCMC, "New GCMC"},
                                         {ID_CMD_OPEN_FILE, "Open file..."}}));

    ASSERT_TRUE(frame->OpenFile(MakeFile("a.nc"), false));
    wxMenu* plain = frame->CreateTabMenu(1);
    EXPECT_TRUE(plain->IsEnabled(ID_MENU_CLOSE_ALL_BUT_THIS));
    const Items plainItems = items(plain);
    EXPECT_EQ(plainItems.front(), (std::pair<int, wxString>{ID_MENU_CLOSE, "Close"}));
    // A file page adds its own items, and the fourth one adds the file's path to the pane.
    EXPECT_EQ(plainItems[3], (std::pair<int, wxString>{ID_MENU_ADD_PATH_TO_PANE, "Add file path to pane"}));

    EditorOf(1)->AppendText("M2\n");
    // A modified page's menu starts with a Save item that names the file.
    EXPECT_EQ(items(frame->CreateTabMenu(1)).front(), (std::pair<int, wxString>{wxID_SAVE, "Save a.nc"}));

    // A read-only document offers no saving.
    EditorOf(1)->SetReadOnly(true);
    // A read-only page, though still modified, starts with Close instead of Save.
    EXPECT_EQ(items(frame->CreateTabMenu(1)).front().first, ID_MENU_CLOSE);
    EditorOf(1)->SetReadOnly(false);
}

TEST_F(AppFrameTest, FoldersPaneChangesReachThePages)
{
    const wxString a = MakeFile("a.nc");
    const wxString b = MakeFile("b.nc");
    ASSERT_TRUE(frame->OpenFile(a, false));
    ASSERT_TRUE(frame->OpenFile(b, false));

    wxCommandEvent renamed(EVT_FILE_RENAMED);
    renamed.SetString(a);
    // The old path goes in the event's string and the new one in a string client object.
    renamed.SetClientObject(new wxStringClientData(files / "renamed.nc"));
    frame->ProcessWindowEvent(renamed);
    EXPECT_EQ(frame->FindPage(files / "renamed.nc"), 1);
    EXPECT_EQ(TabText(1), "renamed.nc");
    EXPECT_EQ(Book()->GetPageToolTip(1), files / "renamed.nc");

    // A deleted file's page goes without a question, even when modified.
    EditorOf(2)->AppendText("M2\n");
    wxCommandEvent deleted(EVT_FILE_DELETED);
    deleted.SetString(b);
    frame->ProcessWindowEvent(deleted);
    EXPECT_EQ(frame->FindPage(b), -1);
    // Two pages are left: the welcome page and the renamed document.
    EXPECT_EQ(Pages(), 2u);

    // A new document with a text, as the folders pane or a transformation
    // asks for it (queued, possibly from another thread).
    wxQueueEvent(frame, new FileNewEvent(2, files.Path(), "include(\"x.gcmc\");\n"));
    // The event is queued, so the test waits until the page appears.
    ASSERT_TRUE(gui_test::WaitFor([&] { return Pages() == 3u; }));
    EXPECT_EQ(EditorOf(2)->GetFileName(), files / "unnamed.gcmc");
    EXPECT_EQ(EditorOf(2)->GetText(), "include(\"x.gcmc\");\n");
    EXPECT_TRUE(shown.empty());
}

TEST_F(AppFrameTest, EditCommandsGoToTheCurrentEditor)
{
    // Without a document nothing happens.
    wxCommandEvent upper(wxEVT_MENU, ID_EDIT_UPPER_CASE);
    frame->ProcessWindowEvent(upper);

    ASSERT_TRUE(frame->OpenFile(MakeFile("a.nc", "g0 x1\n"), false));
    wxCommandEvent all(wxEVT_MENU, wxID_SELECTALL);
    // Selects all the text first, so the upper-case command acts on the whole line.
    frame->ProcessWindowEvent(all);
    frame->ProcessWindowEvent(upper);
    EXPECT_EQ(EditorOf(1)->GetText(), "G0 X1\n");
    // Lets the modified mark reach the tab.
    gui_test::Pump(20);
    EXPECT_EQ(TabText(1), "a.nc*");
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    // Undo returns to the text as loaded.
    frame->ProcessWindowEvent(undo);
    EXPECT_EQ(EditorOf(1)->GetText(), "g0 x1\n");
}

TEST_F(AppFrameTest, SaveWritesTheCurrentDocument)
{
    const wxString a = MakeFile("a.nc", "G0 X1\n");
    ASSERT_TRUE(frame->OpenFile(a, false));
    EditorOf(1)->AppendText("M2\n");
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    // The save event writes the current page's text to its file.
    frame->ProcessWindowEvent(save);
    wxString text;
    wxFFile(a).ReadAll(&text);
    EXPECT_EQ(text, "G0 X1\nM2\n");
    // After saving, the asterisk is gone from the tab.
    EXPECT_EQ(TabText(1), "a.nc");
}
