// The welcome page: its buttons and the commands they post, the recent-files
// column following the history, and its theme colours.
#include <gtest/gtest.h>

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

#include "art/themecolour.h"
#include "commands/commandids.h"
#include "controls/flatbutton.h"
#include "shell_fixture.h"
#include "update/appversion.h"
#include "welcome/welcomewnd.h"

using gui_test::WaitFor;
using shell_test::AppScope;
using shell_test::RecordingFrame;

namespace {

class WelcomeTest : public testing::Test {
protected:
    WelcomeTest()
    {
        // Show followed by Layout lets the vertical sizer give the page the whole client area of
        // the frame before any test looks at its children.
        frame = new RecordingFrame;
        page = new WelcomeWnd(frame, gui_test::Context());
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
    }
    // The page is a child of the frame, so destroying the frame takes the page with it; Destroy is
    // used instead of delete as wxWidgets expects for top-level windows.
    ~WelcomeTest() override { frame->Destroy(); }

    // The page made again, as the frame does at its next start.
    void Rebuild()
    {
        // Destroying the page also detaches it from the frame's sizer, so after the Add below the
        // sizer holds only the new page.
        page->Destroy();
        // A new page reads the configuration again, which is how tests make a web site written
        // just before take effect.
        page = new WelcomeWnd(frame, gui_test::Context());
        frame->GetSizer()->Add(page, 1, wxEXPAND);
        frame->Layout();
    }

    void SetHistory(const std::vector<wxString>& files)
    {
        // Replaces the history in the configuration directly; the page does not notice until
        // RefreshRecentFiles is called.
        app.Config().GetRecentFiles() = files;
        page->RefreshRecentFiles(true);
    }

    // File-name labels of the recent-file buttons, in column order.
    std::vector<wxString> Labels() const
    {
        std::vector<wxString> labels;
        for (FlatButton* b : page->GetRecentButtons())
            labels.push_back(b->GetLabel());
        return labels;
    }

    // FindWindow searches the page's descendants by id; the dynamic_cast gives null both when no
    // window has that id and when it is not a FlatButton, which the web-button test relies on.
    FlatButton* Button(int id) const { return dynamic_cast<FlatButton*>(page->FindWindow(id)); }

    // Declared before frame and page, so the app scope is built before them and is torn down only
    // after the destructor body has destroyed the frame.
    AppScope app;
    RecordingFrame* frame = nullptr;
    WelcomeWnd* page = nullptr;
};

} // namespace

TEST_F(WelcomeTest, RecentFilesColumnFollowsTheHistory)
{
    // A fresh AppScope starts with an empty history, so the column has no buttons.
    EXPECT_TRUE(page->GetRecentButtons().empty());

    SetHistory({"/work/b/part.nc", "/work/a/plate.ngc", "/tmp/x.gcmc"});
    // Labels drop the directories and keep the history's order.
    EXPECT_EQ(Labels(), (std::vector<wxString>{"part.nc", "plate.ngc", "x.gcmc"}));
    const std::vector<FlatButton*> buttons = page->GetRecentButtons();
    for (size_t j = 0; j < buttons.size(); ++j) {
        // Window ids and commands follow the same index from different bases: the third button has
        // id 102 and posts ID_CMD_RECENT_FILE_FIRST + 2.
        EXPECT_EQ(buttons[j]->GetId(), 100 + int(j));
        EXPECT_EQ(buttons[j]->m_commandId, ID_CMD_RECENT_FILE_FIRST + int(j));
        ASSERT_NE(buttons[j]->GetToolTip(), nullptr);
    }
    // The tooltip keeps the full path that the label leaves out.
    EXPECT_EQ(buttons[1]->GetToolTip()->GetTip(), "/work/a/plate.ngc");

    // A newly opened file comes first; every button now opens another file.
    SetHistory({"/new/first.nc", "/work/b/part.nc", "/work/a/plate.ngc", "/tmp/x.gcmc"});
    EXPECT_EQ(Labels(), (std::vector<wxString>{"first.nc", "part.nc", "plate.ngc", "x.gcmc"}));
    // The first button object is reused and now shows first.nc, so a button pointer kept across a
    // refresh ends up pointing at another file.
    EXPECT_EQ(page->GetRecentButtons()[0], buttons[0]);
    EXPECT_EQ(page->GetRecentButtons()[1]->GetToolTip()->GetTip(), "/work/b/part.nc");
    EXPECT_EQ(page->GetRecentButtons()[3]->GetToolTip()->GetTip(), "/tmp/x.gcmc");

    std::vector<wxString> many;
    for (int i = 0; i < 12; ++i)
        many.push_back(wxString::Format("/p/f%d.nc", i));
    SetHistory(many);
    // Twelve entries give ten buttons; f0 to f9 are shown and f10 and f11 are left out.
    ASSERT_EQ(page->GetRecentButtons().size(), 10u);
    EXPECT_EQ(page->GetRecentButtons()[9]->GetLabel(), "f9.nc");

    SetHistory({"/p/only.nc"});
    EXPECT_EQ(Labels(), std::vector<wxString>{"only.nc"});
    // An empty history removes every recent-file button.
    SetHistory({});
    EXPECT_TRUE(page->GetRecentButtons().empty());
}

TEST_F(WelcomeTest, WebButtonsOnlyWithAWebSite)
{
    // The manual button is there without a web site; the four below are not.
    EXPECT_EQ(Button(ID_CMD_MANUAL)->GetLabel(), "User manual");
    for (int id : {ID_CMD_FEEDBACK, ID_CMD_GCMC_HELP, ID_CMD_GCODE_HELP, ID_CMD_WEBSITE})
        EXPECT_EQ(Button(id), nullptr) << id;
    // The page reads the web site only when it is built, hence the Rebuild.
    app.Config().Write("/QUORVEL/WebSite", "https://site.test");
    Rebuild();
    for (int id : {ID_CMD_FEEDBACK, ID_CMD_GCMC_HELP, ID_CMD_GCODE_HELP, ID_CMD_MANUAL, ID_CMD_WEBSITE})
        EXPECT_NE(Button(id), nullptr) << id;
}

TEST_F(WelcomeTest, EveryButtonPostsItsCommandToTheFrame)
{
    app.Config().Write("/QUORVEL/WebSite", "https://site.test");
    Rebuild();
    SetHistory({"/a/one.nc", "/a/two.nc"});
    // The click order below is the order the frame is expected to record the commands in.
    const int commands[] = {ID_CMD_OPEN_FILE, ID_CMD_NEW_GCODE,  ID_CMD_NEW_GCMC,    ID_CMD_MANUAL,  ID_CMD_WEBSITE,
                            ID_CMD_GCMC_HELP, ID_CMD_GCODE_HELP, ID_CMD_PREFERENCES, ID_CMD_FEEDBACK};
    for (int id : commands) {
        FlatButton* button = Button(id);
        ASSERT_NE(button, nullptr) << id;
        // Clicks post their commands instead of handling them at once, so the recording has to be
        // waited for.
        button->Click();
    }
    // The second recent-file button posts the first recent command plus one.
    page->GetRecentButtons()[1]->Click();
    // The ASSERT stops the test before got is indexed if the nine commands plus the recent one
    // never all arrive.
    ASSERT_TRUE(WaitFor([&] { return frame->got.size() == std::size(commands) + 1; }));
    for (size_t i = 0; i < std::size(commands); ++i) {
        // Each button reaches the frame as a menu command that carries its command id.
        EXPECT_EQ(frame->got[i].kind, "menu");
        EXPECT_EQ(frame->got[i].number, commands[i]);
    }
    EXPECT_EQ(frame->got.back().number, ID_CMD_RECENT_FILE_FIRST + 1);

    EXPECT_EQ(Button(ID_CMD_OPEN_FILE)->GetLabel(), "Open");
    EXPECT_EQ(Button(ID_CMD_FEEDBACK)->GetLabel(), "FEEDBACK");
    EXPECT_EQ(Button(ID_CMD_WEBSITE)->GetLabel(), "Brelvo website");
    // The version line is a plain static text under the page's own ID_VERSION id, not a
    // FlatButton.
    auto* version = dynamic_cast<wxStaticText*>(page->FindWindow(WelcomeWnd::ID_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetLabel(), AppVersion::Text());
}

// The same fixture run once for each theme name given below.
class WelcomeLookTest : public WelcomeTest, public testing::WithParamInterface<const char*> {};

TEST_P(WelcomeLookTest, ColoursComeFromTheThemeByWindowId)
{
    // With a web site, so that the web buttons are there too.
    app.Config().Write("/QUORVEL/WebSite", "https://site.test");
    Rebuild();
    // The theme is switched after the page is built, and the page only takes it up when
    // UpdateThemeColor is called.
    app.SetTheme(GetParam());
    // Three recent files, so the buttons with ids 100 to 102 exist for the checks below.
    SetHistory({"/work/parts/flange.nc", "/work/parts/pocket.ngc", "/work/gcmc/engrave.gcmc"});
    page->UpdateThemeColor();
    gui_test::Screenshot(page, std::string("welcome_") + GetParam());

    EXPECT_EQ(page->GetBackgroundColour(), ThemeColour("window"));
    EXPECT_EQ(page->FindWindow(WelcomeWnd::ID_TITLE)->GetForegroundColour(), ThemeColour("window_txt"));
    EXPECT_EQ(page->FindWindow(WelcomeWnd::ID_VERSION)->GetForegroundColour(), ThemeColour("window_txt_disable"));
    // Theme keys expected per kind of button: ordinary commands, recent files (101), preferences
    // with control text colours, and feedback with its own background.
    const struct {
        int id;
        const char *background, *backgroundHover, *text, *textHover;
    } cases[] = {
        {ID_CMD_OPEN_FILE, "window", "window_hover", "window_txt", "window_txt_hover"},
        {ID_CMD_GCODE_HELP, "window", "window_hover", "window_txt", "window_txt_hover"},
        {101, "window", "window_hover", "window_txt", "window_txt_hover"},
        {ID_CMD_PREFERENCES, "window", "window_hover", "ctrl_text", "ctrl_text_hover"},
        {ID_CMD_FEEDBACK, "button_feedback", "button_feedback_hover", "window_txt", "window_txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        FlatButton* b = Button(c.id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->m_colours[FlatButton::BACKGROUND + FlatButton::NORMAL], ThemeColour(c.background));
        EXPECT_EQ(b->m_colours[FlatButton::BACKGROUND + FlatButton::HOVER], ThemeColour(c.backgroundHover));
        // The pressed background uses the same key as hover.
        EXPECT_EQ(b->m_colours[FlatButton::BACKGROUND + FlatButton::PRESSED], ThemeColour(c.backgroundHover));
        EXPECT_EQ(b->m_colours[FlatButton::TEXT + FlatButton::NORMAL], ThemeColour(c.text));
        EXPECT_EQ(b->m_colours[FlatButton::TEXT + FlatButton::HOVER], ThemeColour(c.textHover));
    }
    // The command buttons, the recent-file buttons and feedback all carry a loaded bitmap.
    EXPECT_TRUE(Button(ID_CMD_OPEN_FILE)->m_bitmap.IsOk());
    EXPECT_TRUE(Button(100)->m_bitmap.IsOk());
    EXPECT_TRUE(Button(ID_CMD_FEEDBACK)->m_bitmap.IsOk());
}

// Each test of WelcomeLookTest runs once with BLACK and once with WHITE.
INSTANTIATE_TEST_SUITE_P(WelcomeThemes, WelcomeLookTest, testing::Values("BLACK", "WHITE"));
