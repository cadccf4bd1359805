// The main frame's recent files, open by name, dropped files and the
// watcher on the preferences folder.
#include <gtest/gtest.h>

#include <wx/menu.h>

#include "appframe_fixture.h"
#include "art/themecolour.h"
#include "commands/appevents.h"
#include "commands/commandids.h"
#include "controls/flatbutton.h"
#include "folders/dirpane.h"
#include "folders/dirtree.h"
#include "welcome/welcomewnd.h"

using frame_test::FrameTest;

namespace {

// Builds a wxArrayString from a brace list, the form that DropFiles and DropFileOpen::OnDropFiles
// take.
wxArrayString Strings(std::initializer_list<wxString> list)
{
    wxArrayString strings;
    for (const wxString& s : list)
        strings.Add(s);
    return strings;
}

// Adds two views of the recent files: what the Recent menu shows and the list the configuration
// holds, so a test can compare them item by item.
class FrameHistoryTest : public FrameTest {
protected:
    // Each item's id and label, in menu order; comparing the ids to ID_CMD_RECENT_FILE_FIRST plus
    // the position checks that every item opens the entry it shows.
    std::vector<std::pair<int, wxString>> RecentItems() const
    {
        std::vector<std::pair<int, wxString>> list;
        for (wxMenuItem* item : frame->GetRecentMenu()->GetMenuItems())
            list.push_back({item->GetId(), item->GetItemLabel()});
        return list;
    }
    // A reference into the configuration, so each call sees the list as it is now, including after
    // data.Restart().
    std::vector<wxString>& History() { return data.Config().GetRecentFiles(); }
};

} // namespace

TEST_F(FrameHistoryTest, MenuShowsTenStoredListKeepsNine)
{
    std::vector<wxString> paths;
    // Twelve distinct files, f00.nc to f11.nc, two more than the menu shows and three more than
    // the stored list keeps.
    for (int i = 0; i < 12; ++i)
        paths.push_back(MakeFile(wxString::Format("f%02d.nc", i)));
    for (const wxString& path : paths)
        frame->AddFileToHisotyList(path);
    // Added again: it moves to the front instead of appearing twice.
    frame->AddFileToHisotyList(paths[3]);

    // In memory all twelve stay, newest first: paths[3] added again is at the front, and
    // paths[11], the last of the loop, follows it.
    ASSERT_EQ(History().size(), 12u);
    EXPECT_EQ(History()[0], paths[3]);
    EXPECT_EQ(History()[1], paths[11]);
    const auto items = RecentItems();
    // The menu shows only the first ten, numbered from ID_CMD_RECENT_FILE_FIRST with no gaps.
    ASSERT_EQ(items.size(), 10u);
    for (size_t j = 0; j < items.size(); ++j) {
        EXPECT_EQ(items[j].first, ID_CMD_RECENT_FILE_FIRST + int(j));
        EXPECT_EQ(items[j].second, History()[j]);
    }
    ASSERT_NE(frame->GetWelcome(), nullptr);
    EXPECT_EQ(frame->GetWelcome()->GetRecentButtons().size(), 10u);

    // Read back, the list keeps nine: paths[3], then paths[11] down to paths[4] (11, 10, 9, 8, 7,
    // 6, 5, 4), since paths[3] left its old place.
    data.Restart();
    ASSERT_EQ(History().size(), 9u);
    EXPECT_EQ(History()[0], paths[3]);
    EXPECT_EQ(History()[8], paths[4]);
}

TEST_F(FrameHistoryTest, VanishedRecentFileCanBeDroppedFromTheList)
{
    const wxString a = MakeFile("a.nc");
    const wxString gone = MakeFile("gone.nc");
    const wxString c = MakeFile("c.nc");
    // Added as c, gone, a, the list runs a, gone, c, so ID_CMD_RECENT_FILE_FIRST + 1 is the
    // missing file.
    for (const wxString& path : {c, gone, a})
        frame->AddFileToHisotyList(path);
    wxRemoveFile(gone);

    // One message that says what happened; the entry goes without a question.
    wxCommandEvent second(wxEVT_MENU, ID_CMD_RECENT_FILE_FIRST + 1);
    frame->ProcessWindowEvent(second);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "The file " + gone + " no longer exists (renamed or deleted); it was removed from the recent files.");
    EXPECT_EQ(shown[0].caption, "Error opening file");
    // The remaining entries close up, and the menu is rebuilt so that the ids match the new
    // positions.
    EXPECT_EQ(History(), (std::vector<wxString>{a, c}));
    // Every item still opens the entry it shows.
    EXPECT_EQ(RecentItems(), (std::vector<std::pair<int, wxString>>{{ID_CMD_RECENT_FILE_FIRST, a},
                                                                    {ID_CMD_RECENT_FILE_FIRST + 1, c}}));
    EXPECT_EQ(frame->GetWelcome()->GetRecentButtons().size(), 2u);

    wxCommandEvent secondAgain(wxEVT_MENU, ID_CMD_RECENT_FILE_FIRST + 1);
    frame->ProcessWindowEvent(secondAgain);
    // The same id now opens c, as the newest page.
    EXPECT_EQ(frame->FindPage(c), int(Pages()) - 1);

    // Past the end: nothing.
    const size_t pages = Pages();
    shown.clear();
    // Five is past the end of a two-entry list.
    wxCommandEvent beyond(wxEVT_MENU, ID_CMD_RECENT_FILE_FIRST + 5);
    frame->ProcessWindowEvent(beyond);
    EXPECT_EQ(Pages(), pages);
    EXPECT_TRUE(shown.empty());
}

TEST_F(FrameHistoryTest, RelativeNamesAreLookedForNextToTheDocumentThenInLibraries)
{
    // A library folder next to the document and one under the data folder, so all three places in
    // the search exist.
    const wxString project = files / "project";
    wxFileName::Mkdir(project + "/library", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(data.Base() + "/library", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString main = project + "/main.gcmc";
    shell_test::WriteFile(main, "include(\"inc.gcmc\");\n");
    ASSERT_TRUE(frame->OpenFile(main, false));
    Edit* editor = EditorOf(int(Pages()) - 1);

    // The document's own folder, its library, then the shared library; a window that is not an
    // editor gets only the shared library.
    EXPECT_EQ(frame->SearchFolders(editor),
              (std::vector<wxString>{project, project + "/library", data.Base() + "/library"}));
    EXPECT_EQ(frame->SearchFolders(frame), (std::vector<wxString>{data.Base() + "/library"}));

    // Found nowhere: the message names every folder looked in.
    EXPECT_FALSE(frame->OpenByName("inc.gcmc", editor));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Can not open file inc.gcmc in catalogs:\n" + project + "\n" + project + "/library\n" +
                                 data.Base() + "/library\n");
    EXPECT_EQ(shown[0].caption, "Error opening file");

    // Each newly created copy is nearer to the document than the last.
    for (const wxString& found :
         {data.Base() + "/library/inc.gcmc", project + "/library/inc.gcmc", project + "/inc.gcmc"}) {
        // Each copy is written into a folder that comes earlier in the search than the last one,
        // so the open must switch to it each time; this checks the order of the search, not just
        // that a copy exists.
        shell_test::WriteFile(found, "(x)\n");
        // The same request an editor sends for an included name, with the editor as the event
        // object so its folder is searched.
        wxCommandEvent open(EVT_OPEN_FILE);
        open.SetString("inc.gcmc");
        open.SetEventObject(editor);
        frame->ProcessWindowEvent(open);
        EXPECT_EQ(EditorOf(Book()->GetSelection())->GetFileName(), found);
    }
    // Opening by name takes the welcome page away.
    EXPECT_EQ(frame->GetWelcome(), nullptr);

    // An absolute name is taken as it is.
    const wxString other = MakeFile("other.nc");
    EXPECT_TRUE(frame->OpenByName(other, frame));
    EXPECT_EQ(EditorOf(Book()->GetSelection())->GetFileName(), other);
}

TEST_F(FrameHistoryTest, DroppedFolderGoesToTheFoldersPaneOnYes)
{
    // Hidden first, so a shown pane afterwards comes from the drop.
    frame->ShowDirPane(false);
    ASSERT_FALSE(frame->IsDirPaneShown());
    const wxString folder = files / "cnc";
    wxFileName::Mkdir(folder);
    const wxString a = MakeFile("a.nc");
    const wxString b = MakeFile("b.nc");

    answer = [](const wxString&, const wxString&, long) { return int(wxYES); };
    EXPECT_TRUE(frame->DropFiles(Strings({folder, a})));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "File " + folder +
                                 " is not a regular file of the file system\nWould you like to "
                                 "add it to folders pane?");
    EXPECT_EQ(shown[0].caption, "Message");
    // The question offers Yes, No and Cancel with a question icon.
    EXPECT_EQ(shown[0].style & (wxYES_NO | wxCANCEL | wxICON_QUESTION), wxYES_NO | wxCANCEL | wxICON_QUESTION);
    EXPECT_TRUE(frame->IsDirPaneShown());
    EXPECT_EQ(frame->GetDirPane()->GetTree()->GetTopLevelFolders(), (std::vector<wxString>{folder}));
    EXPECT_GE(frame->FindPage(a), 0);

    // Cancel stops the drop: the files after it stay closed.
    answer = [](const wxString&, const wxString&, long) { return int(wxCANCEL); };
    // The first name is no regular file, so the question comes; Cancel returns false and b is
    // never opened.
    EXPECT_FALSE(frame->DropFiles(Strings({files / "nothing", b})));
    EXPECT_EQ(frame->FindPage(b), -1);
    // The drop target hands the files to the frame.
    DropFileOpen target(frame);
    // The drop target passes the names to the frame and returns its result.
    EXPECT_TRUE(target.OnDropFiles(0, 0, Strings({b})));
    EXPECT_GE(frame->FindPage(b), 0);
}

TEST_F(FrameHistoryTest, ChangedPreferencesRecolourTheWindow)
{
    frame->StartFileWatcher();
    ASSERT_NE(frame->GetFileWatcher(), nullptr);
    // A watcher already exists, so this call keeps it.
    frame->StartFileWatcher(); // only the first call makes a watcher
    ASSERT_TRUE(frame->OpenFile(MakeFile("a.nc"), false));
    // The dark theme's frame colour, before the file is changed.
    EXPECT_EQ(frame->GetDirPane()->GetBackgroundColour(), wxColour("#3D3D3D"));

    // The dark theme's colours file, with another frame colour.
    wxString colours;
    ASSERT_TRUE(wxFFile(data.PrefsFile("black_window_colors.json")).ReadAll(&colours));
    // Exactly one replacement, so the test stops if the file's layout no longer matches.
    ASSERT_TRUE(colours.Replace("\"frame\": \"#3D3D3D\"", "\"frame\": \"#204060\"") == 1);
    shell_test::WriteFile(data.PrefsFile("black_window_colors.json"), colours.ToStdString());

    // The watcher reports the change through the event loop, so the new colour is waited for.
    EXPECT_TRUE(gui_test::WaitFor([&] { return frame->GetDirPane()->GetBackgroundColour() == wxColour("#204060"); }));
    EXPECT_EQ(ThemeColour("frame"), wxColour("#204060"));
    // The notebook behind the pages takes the window colour, not the frame's.
    EXPECT_EQ(Book()->GetBackgroundColour(), ThemeColour("window"));
    EXPECT_NE(Book()->GetBackgroundColour(), wxColour("#204060"));
    gui_test::Screenshot(frame, "frame_recoloured");
}

TEST_F(FrameHistoryTest, ThemeCommandSwitchesTheThemeAndChecksItsItem)
{
    wxMenu* themes = frame->GetThemesMenu();
    // Two themes, each with an id counted from ID_MENU_THEME_FIRST.
    ASSERT_EQ(themes->GetMenuItemCount(), 2u);
    EXPECT_EQ(themes->FindItemByPosition(0)->GetItemLabelText(), "Dark");
    EXPECT_EQ(themes->FindItemByPosition(1)->GetId(), ID_MENU_THEME_FIRST + 1);
    // The check marks are set by update-UI handlers, so they run before the state is read.
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    frame->GetMenuBar()->UpdateMenus();
    EXPECT_TRUE(themes->IsChecked(ID_MENU_THEME_FIRST));

    wxCommandEvent light(wxEVT_MENU, ID_MENU_THEME_FIRST + 1);
    frame->ProcessWindowEvent(light);
    // The second item selects the theme with id "WHITE" and recolours the window at once.
    EXPECT_EQ(data.Config().GetThemeId(), "WHITE");
    EXPECT_EQ(frame->GetDirPane()->GetBackgroundColour(), ThemeColour("frame"));
    EXPECT_NE(ThemeColour("frame"), wxColour("#3D3D3D"));
    frame->GetMenuBar()->UpdateMenus();
    EXPECT_TRUE(frame->GetThemesMenu()->IsChecked(ID_MENU_THEME_FIRST + 1));
    EXPECT_FALSE(frame->GetThemesMenu()->IsChecked(ID_MENU_THEME_FIRST));
    // Stored right away.
    data.Restart();
    // The choice is written to the configuration as the command runs, so it survives a restart.
    EXPECT_EQ(data.Config().GetThemeId(), "WHITE");
}
