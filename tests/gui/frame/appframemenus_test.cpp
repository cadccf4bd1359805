// The main frame's menu bar and the commands that are not document
// handling: folders pane, welcome page, preferences file, web links and the
// silent update check.
#include <gtest/gtest.h>

#include <wx/menu.h>

#include "appframe_fixture.h"
#include "controls/desktoplauncher.h"
#include "help/updatechecker.h"
#include "update/appversion.h"
#include "welcome/welcomewnd.h"

using frame_test::FrameTest;

namespace {

class FrameMenuTest : public FrameTest {
protected:
    std::vector<std::pair<int, wxString>> MenuItems(int menuIndex) const
    {
        std::vector<std::pair<int, wxString>> list;
        for (wxMenuItem* item : frame->GetMenuBar()->GetMenu(menuIndex)->GetMenuItems())
            list.push_back({item->GetId(), item->IsSeparator() ? "-" : item->GetItemLabel()});
        return list;
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
};

using Items = std::vector<std::pair<int, wxString>>;

} // namespace

TEST_F(FrameMenuTest, MenuBarHasTheMenusAndItemsInOrder)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 6u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Edit");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Tools");
    EXPECT_EQ(bar->GetMenuLabel(3), "&Insert");
    EXPECT_EQ(bar->GetMenuLabel(4), "Preferences");
    EXPECT_EQ(bar->GetMenuLabel(5), "&Help");

    EXPECT_EQ(MenuItems(0), (Items{{6012, "Open ..\tCtrl+O"},
                                   {6018, "Open recent"},
                                   {-2, "-"},
                                   {6013, "New G-Code\tCtrl+N"},
                                   {6014, "New GCMC\tCtrl+Shift+N"},
                                   {-2, "-"},
                                   {6038, "Show folders pane\tCtrl+P"},
                                   {6037, "Welcome window\tCtrl+W"},
                                   {-2, "-"},
                                   {5003, "Save\tCtrl+S"},
                                   {5004, "Save as...\tCtrl+Shift+S"},
                                   {6029, "Save with encoding..."},
                                   {6028, "Reopen with encoding..."},
                                   {6023, "Close"},
                                   {-2, "-"},
                                   {5006, "&Quit\tCtrl+Q"}}));
    EXPECT_EQ(MenuItems(1), (Items{{5007, "&Undo\tCtrl+Z"},
                                   {5008, "&Redo\tCtrl+Shift+Z"},
                                   {-2, "-"},
                                   {5031, "Cu&t\tCtrl+X"},
                                   {5032, "&Copy\tCtrl+C"},
                                   {5033, "&Paste\tCtrl+V"},
                                   {5034, "&Delete\tDel"},
                                   {-2, "-"},
                                   {5035, "&Find\tCtrl+F"},
                                   {6074, "Find &next\tF3"},
                                   {6075, "&Replace\tCtrl+H"},
                                   {6076, "Replace &again\tShift+F4"},
                                   {6077, "&Go to line...\tCtrl+G"},
                                   // GTK takes no Tab accelerator (the editor
                                   // indents on Tab itself) and drops it.
                                   {-2, "-"},
                                   {6070, "&Indent increase"},
                                   {6073, "I&ndent reduce"},
                                   {-2, "-"},
                                   {6089, "Change case to"}}));
    wxMenu* caseMenu = bar->FindItem(6089)->GetSubMenu();
    ASSERT_NE(caseMenu, nullptr);
    EXPECT_EQ(caseMenu->FindItemByPosition(0)->GetItemLabel(), "&Upper case\tCtrl+Shift+U");
    EXPECT_EQ(caseMenu->FindItemByPosition(1)->GetItemLabel(), "&Lower case\tCtrl+U");
    EXPECT_EQ(MenuItems(2),
              (Items{{6020, "Transform..."}, {6021, "Rotate..."}, {-2, "-"}, {6022, "Expression calculator..."}}));
    // The shipped macros, in the order of their files' names.
    EXPECT_EQ(MenuItems(3), (Items{{6039, "Face milling"},
                                   {6040, "Rectangular pocket"},
                                   {6041, "Circular pocket"},
                                   {6042, "Rectangular contour"},
                                   {6043, "Circular contour"},
                                   {6044, "Slot"},
                                   {6045, "Chamfer"},
                                   {6046, "Bolt-hole circle"},
                                   {6047, "Grid of holes"},
                                   {6048, "Helical bore"},
                                   {6049, "Rounded-rectangle contour"},
                                   {6050, "Thread milling"},
                                   {6051, "Spot drill and drill"},
                                   {6052, "Tapping"},
                                   {-2, "-"},
                                   {6019, "All macroses..."}}));
    EXPECT_EQ(
        MenuItems(4),
        (Items{{6015, "Edit preferences"}, {6000, "Themes"}, {5999, "Language ..."}, {5998, "GCMC compiler..."}}));
    // No web site is set: no web links.
    EXPECT_EQ(MenuItems(5),
              (Items{{6034, "User &manual\tF1"}, {-2, "-"}, {6017, "&Check updates"}, {-2, "-"}, {5014, "&About..."}}));
}

TEST_F(FrameMenuTest, WebLinksAreInTheHelpMenuOnlyWithAWebSite)
{
    data.Config().Write("/QUORVEL/WebSite", "https://site.test");
    AppFrame* sited = new AppFrame(gui_test::Context(), "Brelvo", false);
    std::vector<int> ids;
    for (wxMenuItem* item : sited->GetMenuBar()->GetMenu(5)->GetMenuItems())
        ids.push_back(item->GetId());
    sited->Destroy();
    gui_test::Pump(20);
    EXPECT_EQ(ids, (std::vector<int>{6034, 6035, 6032, 6033, -2, 6017, -2, 5014}));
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
    Command(6034);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.StartsWith("The user manual is not installed: ")) << shown[0].text;

    const wxString manual = gui_test::Context().Paths()->GetResourcePath("manual");
    wxFileName::Mkdir(manual, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    frame_test::WriteFile(manual + "/index.html", "<html></html>");
    Command(6034);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], wxFileName::FileNameToURL(wxFileName(manual + "/index.html")));
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(FrameMenuTest, WithoutAnUpdateServerNothingIsAsked)
{
    // The check at start (sent by the frame itself) does not run...
    wxCommandEvent startup(wxEVT_MENU, 6017);
    startup.SetEventObject(frame);
    frame->ProcessWindowEvent(startup);
    gui_test::Pump(50);
    EXPECT_TRUE(shown.empty());
    // ...and the menu command says that no server is configured.
    Command(6017);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "No update server is configured.");
    EXPECT_EQ(shown[0].caption, "Checking for update");
}

TEST_F(FrameMenuTest, FoldersPaneWelcomeAndPreferencesCommands)
{
    EXPECT_TRUE(frame->IsDirPaneShown());
    Command(6038);
    EXPECT_FALSE(frame->IsDirPaneShown());
    frame->GetMenuBar()->UpdateMenus();
    EXPECT_EQ(frame->GetMenuBar()->FindItem(6038)->GetItemLabel(), "Show folders pane\tCtrl+P");
    Command(6038);
    EXPECT_TRUE(frame->IsDirPaneShown());
    frame->GetMenuBar()->UpdateMenus();
    EXPECT_EQ(frame->GetMenuBar()->FindItem(6038)->GetItemLabel(), "Hide folders pane\tCtrl+P");

    frame->CloseWelcome();
    Command(6037);
    ASSERT_NE(frame->GetWelcome(), nullptr);
    EXPECT_EQ(Book()->GetPageIndex(frame->GetWelcome()), 0);

    // The user's own file, made from its template in the configuration
    // folder; the shipped file stays untouched.
    const wxString user = AppPaths::GetUserConfigDir() + "/User Preferences.json";
    ASSERT_FALSE(wxFileExists(user));
    Command(6015);
    const int index = frame->FindPage(user);
    ASSERT_GE(index, 0);
    EXPECT_EQ(TabText(index), "User Preferences.json");
    EXPECT_EQ(frame->GetFilePage(index)->GetDocumentKind(), 3);
    EXPECT_TRUE(frame->GetFilePage(index)->GetEditor()->GetText().Contains("\"tabWidth\""));
    EXPECT_EQ(frame->FindPage(data.PrefsFile("Default Preferences.json")), -1);

    // Saved with a change, it is read again like the shipped folder.
    frame->StartFileWatcher();
    Edit* edit = frame->GetFilePage(index)->GetEditor();
    edit->SetText("{\"lineNumber\": false,}\n");
    ASSERT_TRUE(edit->SaveFile(user));
    EXPECT_TRUE(gui_test::WaitFor([&] { return !data.Prefs().Common().lineNumber; }, 5000));
    EXPECT_TRUE(data.Reporter().messages.empty());

    // New documents from the menu, with the welcome page left in place.
    Command(6013);
    Command(6014);
    EXPECT_EQ(TabText(int(Pages()) - 2), "unnamed.nc");
    EXPECT_EQ(TabText(int(Pages()) - 1), "unnamed.gcmc");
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
    for (int id : {6031, 6032, 6033, 6035, 6036})
        Command(id);
    EXPECT_EQ(opened, (std::vector<wxString>{"https://site.test#contacts", "https://site.test/gcmchelp",
                                             "https://site.test/gcodehelp", "https://site.test",
                                             "https://site.test/editorhelp"}));
}

TEST_F(FrameMenuTest, SilentUpdateCheckShowsNothingWithoutANewerVersion)
{
    for (int error :
         {UpdateResult::NONE, UpdateResult::UNREACHABLE, UpdateResult::NO_VERSION, UpdateResult::NOT_CONFIGURED}) {
        UpdateResult result;
        result.error = error;
        result.version = error == UpdateResult::NONE ? AppVersion::Numbers() : wxString();
        wxThreadEvent* event = new wxThreadEvent(EVT_UPDATE_CHECKED);
        event->SetPayload(result);
        wxQueueEvent(frame, event);
    }
    gui_test::Pump(100);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);
}
