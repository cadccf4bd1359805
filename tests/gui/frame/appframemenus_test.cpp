// The main frame's menu bar and the commands that are not document
// handling: folders pane, welcome page, preferences file, web links and the
// silent update check.
#include <gtest/gtest.h>

#include <wx/menu.h>

#include "appframe_fixture.h"
#include "commands/commandmenus.h"
#include "commands/menulayout.h"
#include "controls/desktoplauncher.h"
#include "editor/edit.h"
#include "folders/dirpane.h"
#include "help/updatechecker.h"
#include "update/appversion.h"
#include "welcome/welcomewnd.h"

using frame_test::FrameTest;

namespace {

// Helpers that read the menu bar and send commands to the frame as a chosen menu item would.
class FrameMenuTest : public FrameTest {
protected:
    // Separators come back as "-", so a whole menu can be compared as one list of id and label
    // pairs.
    std::vector<std::pair<int, wxString>> MenuItems(int menuIndex) const
    {
        std::vector<std::pair<int, wxString>> list;
        for (wxMenuItem* item : frame->GetMenuBar()->GetMenu(menuIndex)->GetMenuItems())
            list.push_back({item->GetId(), item->IsSeparator() ? "-" : item->GetItemLabel()});
        return list;
    }
    void Command(int id)
    {
        // Goes through the frame's own handlers, the same way as a click on the item.
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
};

using Items = std::vector<std::pair<int, wxString>>;

} // namespace

TEST_F(FrameMenuTest, MenuBarHasTheMenusAndItemsInOrder)
{
    wxMenuBar* bar = frame->GetMenuBar();
    // Six menus, in this order; only Preferences has no mnemonic.
    ASSERT_EQ(bar->GetMenuCount(), 6u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Edit");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Tools");
    EXPECT_EQ(bar->GetMenuLabel(3), "&Insert");
    EXPECT_EQ(bar->GetMenuLabel(4), "Preferences");
    EXPECT_EQ(bar->GetMenuLabel(5), "&Help");

    // Labels carry their accelerator after a tab, as the menu stores them.
    EXPECT_EQ(MenuItems(0), (Items{{ID_CMD_OPEN_FILE, "Open ..\tCtrl+O"},
                                   {ID_MENU_RECENT, "Open recent"},
                                   {wxID_SEPARATOR, "-"},
                                   {ID_CMD_NEW_GCODE, "New G-Code\tCtrl+N"},
                                   {ID_CMD_NEW_GCMC, "New GCMC\tCtrl+Shift+N"},
                                   {wxID_SEPARATOR, "-"},
                                   {ID_CMD_TOGGLE_FOLDERS, "Show folders pane\tCtrl+P"},
                                   {ID_CMD_WELCOME, "Welcome window\tCtrl+W"},
                                   {wxID_SEPARATOR, "-"},
                                   {wxID_SAVE, "Save\tCtrl+S"},
                                   {wxID_SAVEAS, "Save as...\tCtrl+Shift+S"},
                                   {ID_MENU_SAVE_ENCODING, "Save with encoding..."},
                                   {ID_MENU_REOPEN_ENCODING, "Reopen with encoding..."},
                                   {ID_MENU_CLOSE, "Close"},
                                   {wxID_SEPARATOR, "-"},
                                   {wxID_EXIT, "&Quit\tCtrl+Q"}}));
    EXPECT_EQ(MenuItems(1), (Items{{wxID_UNDO, "&Undo\tCtrl+Z"},
                                   {wxID_REDO, "&Redo\tCtrl+Shift+Z"},
                                   {wxID_SEPARATOR, "-"},
                                   {wxID_CUT, "Cu&t\tCtrl+X"},
                                   {wxID_COPY, "&Copy\tCtrl+C"},
                                   {wxID_PASTE, "&Paste\tCtrl+V"},
                                   {wxID_CLEAR, "&Delete\tDel"},
                                   {wxID_SEPARATOR, "-"},
                                   {wxID_FIND, "&Find\tCtrl+F"},
                                   {ID_EDIT_FIND_NEXT, "Find &next\tF3"},
                                   {ID_EDIT_REPLACE, "&Replace\tCtrl+H"},
                                   {ID_EDIT_REPLACE_AGAIN, "Replace &again\tShift+F4"},
                                   {ID_EDIT_GOTO_LINE_ASK, "&Go to line...\tCtrl+G"},
                                   // GTK takes no Tab accelerator (the editor
                                   // indents on Tab itself) and drops it.
                                   {wxID_SEPARATOR, "-"},
                                   {ID_EDIT_INDENT_INCREASE, "&Indent increase"},
                                   {ID_EDIT_INDENT_REDUCE, "I&ndent reduce"},
                                   {wxID_SEPARATOR, "-"},
                                   {ID_EDIT_CHANGE_CASE, "Change case to"}}));
    // Change case is a submenu; its items are checked by position.
    wxMenu* caseMenu = bar->FindItem(ID_EDIT_CHANGE_CASE)->GetSubMenu();
    ASSERT_NE(caseMenu, nullptr);
    EXPECT_EQ(caseMenu->FindItemByPosition(0)->GetItemLabel(), "&Upper case\tCtrl+Shift+U");
    EXPECT_EQ(caseMenu->FindItemByPosition(1)->GetItemLabel(), "&Lower case\tCtrl+U");
    // Tools holds three commands, with the calculator behind a separator.
    EXPECT_EQ(MenuItems(2), (Items{{ID_CMD_TRANSFORM, "Transform..."},
                                   {ID_CMD_ROTATE, "Rotate..."},
                                   {wxID_SEPARATOR, "-"},
                                   {ID_CMD_EXPRESSION, "Expression calculator..."}}));
    // The shipped macros, in the order of their files' names.
    EXPECT_EQ(MenuItems(3), (Items{{ID_MENU_MACRO_FIRST, "Face milling"},
                                   {ID_MENU_MACRO_FIRST + 1, "Rectangular pocket"},
                                   {ID_MENU_MACRO_FIRST + 2, "Circular pocket"},
                                   {ID_MENU_MACRO_FIRST + 3, "Rectangular contour"},
                                   {ID_MENU_MACRO_FIRST + 4, "Circular contour"},
                                   {ID_MENU_MACRO_FIRST + 5, "Slot"},
                                   {ID_MENU_MACRO_FIRST + 6, "Chamfer"},
                                   {ID_MENU_MACRO_FIRST + 7, "Bolt-hole circle"},
                                   {ID_MENU_MACRO_FIRST + 8, "Grid of holes"},
                                   {ID_MENU_MACRO_FIRST + 9, "Helical bore"},
                                   {ID_MENU_MACRO_FIRST + 10, "Rounded-rectangle contour"},
                                   {ID_MENU_MACRO_FIRST + 11, "Thread milling"},
                                   {ID_MENU_MACRO_FIRST + 12, "Spot drill and drill"},
                                   {ID_MENU_MACRO_FIRST + 13, "Tapping"},
                                   {wxID_SEPARATOR, "-"},
                                   {ID_MENU_ALL_MACROS, "All macroses..."}}));
    // Themes is a submenu; the other three items are commands.
    EXPECT_EQ(MenuItems(4), (Items{{ID_CMD_PREFERENCES, "Edit preferences"},
                                   {ID_MENU_THEMES, "Themes"},
                                   {ID_MENU_LANGUAGE, "Language ..."},
                                   {ID_MENU_GCMC_COMPILER, "GCMC compiler..."}}));
    // No web site is set: no web links.
    EXPECT_EQ(MenuItems(5), (Items{{ID_CMD_MANUAL, "User &manual\tF1"},
                                   {wxID_SEPARATOR, "-"},
                                   {ID_CMD_CHECK_UPDATES, "&Check updates"},
                                   {wxID_SEPARATOR, "-"},
                                   {wxID_ABOUT, "&About..."}}));
}

TEST_F(FrameMenuTest, WebLinksAreInTheHelpMenuOnlyWithAWebSite)
{
    // Written before the frame is made, since the menu bar is built in the constructor.
    data.Config().Write("/QUORVEL/WebSite", "https://site.test");
    AppFrame* sited = new AppFrame(gui_test::Context(), "Brelvo", false);
    std::vector<int> ids;
    for (wxMenuItem* item : sited->GetMenuBar()->GetMenu(5)->GetMenuItems())
        ids.push_back(item->GetId());
    // Destroy defers the deletion; the pump lets it finish before the test goes on.
    sited->Destroy();
    gui_test::Pump(20);
    EXPECT_EQ(ids, (std::vector<int>{ID_CMD_MANUAL, ID_CMD_WEBSITE, ID_CMD_GCMC_HELP, ID_CMD_GCODE_HELP, wxID_SEPARATOR,
                                     ID_CMD_CHECK_UPDATES, wxID_SEPARATOR, wxID_ABOUT}));
}

TEST_F(FrameMenuTest, UserManualOpensTheShippedIndexInTheBrowser)
{
    std::vector<wxString> opened;
    DesktopLauncher::Hook browser([&](DesktopLauncher::Kind kind, const wxString& target) {
        EXPECT_EQ(kind, DesktopLauncher::WEB_PAGE);
        opened.push_back(target);
        return true;
    });
    // The test's data folder has no manual: the user is told where it is missing.
    Command(ID_CMD_MANUAL);
    // Nothing is handed to the browser while the manual is missing.
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.StartsWith("The user manual is not installed: ")) << shown[0].text;

    // The resource folder the frame looks in; creating the index there makes the next command find
    // it.
    const wxString manual = gui_test::Context().Paths()->GetResourcePath("manual");
    wxFileName::Mkdir(manual, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    frame_test::WriteFile(manual + "/index.html", "<html></html>");
    Command(ID_CMD_MANUAL);
    ASSERT_EQ(opened.size(), 1u);
    // The index is opened as a file URL made from its path.
    EXPECT_EQ(opened[0], wxFileName::FileNameToURL(wxFileName(manual + "/index.html")));
    // Still the one earlier message: a found manual shows none.
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(FrameMenuTest, WithoutAnUpdateServerNothingIsAsked)
{
    // The check at start (sent by the frame itself) does not run...
    wxCommandEvent startup(wxEVT_MENU, ID_CMD_CHECK_UPDATES);
    // Sent with the frame as its object, the event is the check at start, which stays silent
    // without a server.
    startup.SetEventObject(frame);
    frame->ProcessWindowEvent(startup);
    gui_test::Pump(50);
    EXPECT_TRUE(shown.empty());
    // ...and the menu command says that no server is configured.
    Command(ID_CMD_CHECK_UPDATES);
    ASSERT_EQ(shown.size(), 1u);
    // From the menu the same command tells the user that no server is configured.
    EXPECT_EQ(shown[0].text, "No update server is configured.");
    EXPECT_EQ(shown[0].caption, "Checking for update");
}

TEST_F(FrameMenuTest, FoldersPaneWelcomeAndPreferencesCommands)
{
    EXPECT_TRUE(frame->IsDirPaneShown());
    Command(ID_CMD_TOGGLE_FOLDERS);
    EXPECT_FALSE(frame->IsDirPaneShown());
    frame->GetMenuBar()->UpdateMenus();
    // The label follows the pane: Show while it is hidden, Hide while it is shown, once
    // UpdateMenus has run.
    EXPECT_EQ(frame->GetMenuBar()->FindItem(ID_CMD_TOGGLE_FOLDERS)->GetItemLabel(), "Show folders pane\tCtrl+P");
    Command(ID_CMD_TOGGLE_FOLDERS);
    EXPECT_TRUE(frame->IsDirPaneShown());
    frame->GetMenuBar()->UpdateMenus();
    EXPECT_EQ(frame->GetMenuBar()->FindItem(ID_CMD_TOGGLE_FOLDERS)->GetItemLabel(), "Hide folders pane\tCtrl+P");

    frame->CloseWelcome();
    Command(ID_CMD_WELCOME);
    // The welcome page comes back as the first tab.
    ASSERT_NE(frame->GetWelcome(), nullptr);
    EXPECT_EQ(Book()->GetPageIndex(frame->GetWelcome()), 0);

    // The user's own file, made from its template in the configuration
    // folder; the shipped file stays untouched.
    const wxString user = AppPaths::GetUserConfigDir() + "/User Preferences.json";
    // The user file must not exist yet, so the command has to create it.
    ASSERT_FALSE(wxFileExists(user));
    Command(ID_CMD_PREFERENCES);
    const int index = frame->FindPage(user);
    ASSERT_GE(index, 0);
    EXPECT_EQ(TabText(index), "User Preferences.json");
    EXPECT_EQ(frame->GetFilePage(index)->GetDocumentKind(), 3);
    EXPECT_TRUE(frame->GetFilePage(index)->GetEditor()->GetText().Contains("\"tabWidth\""));
    // The shipped default file is not opened as a page.
    EXPECT_EQ(frame->FindPage(data.PrefsFile("Default Preferences.json")), -1);

    // Saved with a change, it is read again like the shipped folder.
    frame->StartFileWatcher();
    Edit* edit = frame->GetFilePage(index)->GetEditor();
    // The new text turns line numbers off; it has a trailing comma, and the reporter must get no
    // message for it.
    edit->SetText("{\"lineNumber\": false,}\n");
    ASSERT_TRUE(edit->SaveFile(user));
    // The reload comes through the event loop, so it is waited for.
    EXPECT_TRUE(gui_test::WaitFor([&] { return !data.Prefs().Common().lineNumber; }, 5000));
    EXPECT_TRUE(data.Reporter().messages.empty());

    // New documents from the menu, with the welcome page left in place.
    Command(ID_CMD_NEW_GCODE);
    Command(ID_CMD_NEW_GCMC);
    // Each new document is a new last tab named unnamed with its kind's extension.
    EXPECT_EQ(TabText(int(Pages()) - 2), "unnamed.nc");
    EXPECT_EQ(TabText(int(Pages()) - 1), "unnamed.gcmc");
    // Unlike opening by name, new documents leave the welcome page open.
    EXPECT_NE(frame->GetWelcome(), nullptr);
}

TEST_F(FrameMenuTest, WebLinksOpenTheSitePagesInTheBrowser)
{
    std::vector<wxString> opened;
    DesktopLauncher::Hook browser([&](DesktopLauncher::Kind kind, const wxString& target) {
        EXPECT_EQ(kind, DesktopLauncher::WEB_PAGE);
        opened.push_back(target);
        return true;
    });
    data.Config().Write("/QUORVEL/WebSite", "https://site.test");
    for (int id : {ID_CMD_FEEDBACK, ID_CMD_GCMC_HELP, ID_CMD_GCODE_HELP, ID_CMD_WEBSITE, ID_CMD_EDITOR_HELP})
        Command(id);
    EXPECT_EQ(opened, (std::vector<wxString>{"https://site.test#contacts", "https://site.test/gcmchelp",
                                             "https://site.test/gcodehelp", "https://site.test",
                                             "https://site.test/editorhelp"}));
}

TEST_F(FrameMenuTest, SilentUpdateCheckShowsNothingWithoutANewerVersion)
{
    for (int error :
         {UpdateResult::NONE, UpdateResult::UNREACHABLE, UpdateResult::NO_VERSION, UpdateResult::NOT_CONFIGURED}) {
        // One result for each outcome that must not open a dialog.
        UpdateResult result;
        result.error = error;
        // Only the no-error case carries a version, the running one, so no newer version is
        // reported.
        result.version = error == UpdateResult::NONE ? AppVersion::Numbers() : wxString();
        wxThreadEvent* event = new wxThreadEvent(EVT_UPDATE_CHECKED);
        event->SetPayload(result);
        // wxQueueEvent takes ownership of the heap event and delivers it later.
        wxQueueEvent(frame, event);
    }
    gui_test::Pump(100);
    EXPECT_TRUE(shown.empty());
    // No dialog became the top window.
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);
}

// Every item of the menu bar is a command of the table, under the table's
// text (a list's items are labelled at run time; GTK drops the Tab
// shortcut it does not take).
TEST_F(FrameMenuTest, EveryMenuItemComesFromTheCommandTable)
{
    // Counts the items whose labels are checked against the table.
    size_t checked = 0;
    // A std::function so the lambda can call itself for submenus.
    std::function<void(wxMenu*)> check = [&](wxMenu* menu) {
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->IsSeparator())
                continue;
            // ::Command is the table entry type, not the fixture's Command method.
            const ::Command* command = FindCommand(item->GetId());
            ASSERT_NE(command, nullptr) << item->GetItemLabel();
            // Only entries with a single id are checked; ranges such as the recent files, macros
            // and themes are labelled at run time.
            if (command->last == command->id) {
                const wxString text = CommandText(command->id);
                const wxString label = item->GetItemLabel();
                // The label may be the table text, its "on" text for a toggled item, or the text
                // with its tab shortcut dropped.
                EXPECT_TRUE(label == text || label == CommandOnText(command->id) || label == text.BeforeFirst('\t'))
                    << label << " / " << text;
                ++checked;
            }
            if (wxMenu* submenu = item->GetSubMenu())
                check(submenu);
        }
    };
    wxMenuBar* bar = frame->GetMenuBar();
    // The bar matches the menu description in number and in each title.
    ASSERT_EQ(bar->GetMenuCount(), MenuBarDescription().size());
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        EXPECT_EQ(bar->GetMenuLabel(i), MenuBarDescription()[i].title);
        check(bar->GetMenu(i));
    }
    // The count of single-id items found in the whole bar, submenus included.
    EXPECT_EQ(checked, 39u);
}

// Items are enabled by the table's rules, after the current page.
TEST_F(FrameMenuTest, ItemsAreEnabledByTheCurrentPage)
{
    wxMenuBar* bar = frame->GetMenuBar();
    const int ids[] = {wxID_SAVE, ID_MENU_SAVE_ENCODING, ID_CMD_TRANSFORM, ID_CMD_EXPRESSION,
                       wxID_UNDO, ID_CMD_NEW_GCODE};
    // UpdateMenus first, so the enabled state reflects the current page.
    auto enabled = [&] {
        bar->UpdateMenus();
        std::vector<bool> list;
        for (int id : ids)
            list.push_back(bar->IsEnabled(id));
        return list;
    };
    // The welcome page: nothing to save or transform.
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false, true, true}));
    // A G-code document: every item in the list is enabled.
    ASSERT_TRUE(frame->OpenFile(MakeFile("a.nc"), false));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true, true}));
    Command(ID_CMD_NEW_GCMC);
    // A GCMC document can be saved but not transformed or calculated on.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false, true, true}));
    // Tab 0 is the welcome page, so the document items turn off again.
    Book()->SetSelection(0);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false, true, true}));
}

// The frame passes the editor's and the folders pane's commands on
// unchanged, each to the window the table names.
TEST_F(FrameMenuTest, CommandsReachTheWindowTheTableNames)
{
    ASSERT_TRUE(frame->OpenFile(MakeFile("a.nc"), false));
    std::vector<int> editor;
    std::vector<int> pane;
    // EditorOf(1): the document opened after the welcome page at tab 0.
    EditorOf(1)->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { editor.push_back(event.GetId()); });
    frame->GetDirPane()->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { pane.push_back(event.GetId()); });
    std::vector<int> toEditor;
    std::vector<int> toPane;
    // Only commands whose target is the editor or the folders pane are sent; every other command
    // is skipped.
    for (const ::Command& command : CommandTable()) {
        if (command.target == CommandTarget::EDITOR)
            toEditor.push_back(command.id);
        else if (command.target == CommandTarget::FOLDERS_PANE)
            toPane.push_back(command.id);
        else
            continue;
        Command(command.id);
    }
    // 18 editor commands and 7 folders pane commands in the table.
    EXPECT_EQ(toEditor.size(), 18u);
    EXPECT_EQ(toPane.size(), 7u);
    // Each window gets its own commands, in table order, with none lost or added.
    EXPECT_EQ(editor, toEditor);
    EXPECT_EQ(pane, toPane);
    // Passing the commands on shows no message.
    EXPECT_TRUE(shown.empty());
}
