// The About box, and the update check against a server of the test's own on
// the loopback address.
#include <gtest/gtest.h>

#include <functional>

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "../../update/loopback_http_server.h"
#include "art/appresources.h"
#include "art/themecolour.h"
#include "controls/desktoplauncher.h"
#include "controls/messagebox.h"
#include "controls/nofocuslink.h"
#include "help/appabout.h"
#include "help/checkupdatedlg.h"
#include "help/updatechecker.h"
#include "shell_fixture.h"
#include "update/appversion.h"
#include "update/sitesettings.h"

using gui_test::WaitFor;
using shell_test::AppScope;
using shell_test::RecordingFrame;
using test_http::LoopbackHttpServer;

namespace {

// Collects only the direct children of parent that cast to T, in the parent's child-list order;
// controls nested inside a child panel are not found, and the tests that index the result
// (links[0], links[1]) rely on that creation order.
template <class T>
std::vector<T*> ChildrenOf(wxWindow* parent)
{
    std::vector<T*> found;
    for (wxWindow* child : parent->GetChildren())
        if (T* t = dynamic_cast<T*>(child))
            found.push_back(t);
    return found;
}

// Labels of the direct wxStaticText children, used with Has for whole-label matches.
std::vector<wxString> Texts(wxWindow* parent)
{
    std::vector<wxString> texts;
    for (wxStaticText* t : ChildrenOf<wxStaticText>(parent))
        texts.push_back(t->GetLabel());
    return texts;
}

// Matches by full equality, so "Website:" is found only as a label of its own, not as part of a
// longer one.
bool Has(const std::vector<wxString>& texts, const wxString& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Looks at the open modal dialog of a class from inside its modal loop until
// act() returns true (or gives up after a while and closes it).
template <class Dialog>
class ModalDriver {
public:
    // The 20 ms timer fires from whatever event loop is running, including the modal loop that Run
    // blocks in, so the driver must exist before Run is called.
    explicit ModalDriver(std::function<bool(Dialog&)> act) : m_act(std::move(act))
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(20);
    }
    ~ModalDriver() { EXPECT_FALSE(m_forced) << "the dialog stayed open"; }
    bool Acted() const { return m_acted; }

private:
    // Each look counts against a limit of 1000 (about 20 s at 20 ms) and closes the dialog with
    // wxID_CANCEL once it is passed; m_forced is then reported by the destructor.
    void Look()
    {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<Dialog*>(top);
            // Non-modal instances of the class are skipped, so a dialog shown modelessly does not
            // trigger act().
            if (!dialog || !dialog->IsModal())
                continue;
            if (!m_acted && m_act(*dialog)) {
                m_acted = true;
                // From 950, the look that raises the count to 1001 is the 51st after acting, about
                // one second, so a dialog that fails to close is still forced shut.
                m_looks = 950;             // it must close soon after
            } else if (++m_looks > 1000) { // never hang the run
                m_forced = true;
                dialog->EndModal(wxID_CANCEL);
            }
            // Only the first modal dialog of the class is handled on each look.
            return;
        }
        // The timer stops only after act() has succeeded and no modal dialog of the class is left;
        // before that it keeps polling for the whole lifetime of the driver.
        if (m_acted)
            m_timer.Stop();
    }

    std::function<bool(Dialog&)> m_act;
    wxTimer m_timer;
    bool m_acted = false;
    bool m_forced = false;
    int m_looks = 0;
};

// Presses a button of a dialog as a click would.
void Press(wxDialog& dialog, int id)
{
    // If the id is missing, ASSERT_NE fails the test and returns from Press before any event is
    // built.
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    // The button is set as the event object and the event is processed by its own handler, so it
    // reaches the dialog's handlers the way a real click does.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

class UpdateCheckTest : public testing::Test {
protected:
    // Both hooks stay in place for the fixture's lifetime. The launcher records each URL and
    // reports success. The message-box hook records "caption: text" and answers wxOK, so no real
    // box blocks the test.
    UpdateCheckTest()
        : launcher([this](DesktopLauncher::Kind, const wxString& url) {
              launched.push_back(url);
              return true;
          }),
          answers([this](const wxString& text, const wxString& caption, long) {
              messages.push_back(caption + ": " + text);
              return wxOK;
          })
    {
        // Parent for the dialogs under test; the destructor destroys it through Destroy.
        frame = new RecordingFrame;
        frame->Show();
        app.Config().Write(SiteSettings::kWebSiteKey, "https://site.test");
    }
    ~UpdateCheckTest() override { frame->Destroy(); }

    void UseServer(const std::string& url)
    {
        // Only the server base is written; the checker adds the /version path itself (see the
        // OptionsFromSettings check).
        app.Config().Write(SiteSettings::kUpdateServerKey, wxString::FromUTF8(url.c_str()));
    }

    AppScope app;
    RecordingFrame* frame = nullptr;
    std::vector<wxString> launched;
    std::vector<wxString> messages;
    DesktopLauncher::Hook launcher;
    MessageBoxHook answers;
};

} // namespace

TEST_F(UpdateCheckTest, OutcomesOtherThanANewerVersionAreMessages)
{
    // Replies with the running version's own numbers, so the check finds nothing newer.
    LoopbackHttpServer same(LoopbackHttpServer::Reply(200, "<version>" + AppVersion::Numbers().utf8_string() +
                                                               "</version><description>x</description>"));
    LoopbackHttpServer noVersion(LoopbackHttpServer::Reply(200, "<html>moved</html>"));
    // A port with no listener, so the connection fails.
    const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort());
    const struct {
        std::string url;
        const char* message;
    } cases[] = {
        {same.Url(), "You have the latest version of the application"},
        {noVersion.Url(), "Somthing goes wrong :( Version Info not found"},
        {closed, "Unable to connect to update server!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        UseServer(c.url);
        CheckUpdateDlg::Run(frame, gui_test::Context());
        // Each outcome must give exactly one message box and must never open the dialog.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], wxString("Checking for update: ") + c.message);
    }
    // Only the first case reaches this server, with a single request whose request line starts
    // with "GET /version ".
    EXPECT_EQ(same.Requests().size(), 1u);
    EXPECT_EQ(same.Requests()[0].rfind("GET /version ", 0), 0u);
    EXPECT_TRUE(launched.empty());
}

TEST_F(UpdateCheckTest, NewerVersionShowsItsDescriptionAndOffersTheDownloadPage)
{
    LoopbackHttpServer server(
        LoopbackHttpServer::Reply(200, "<version>0.2.0</version><description><h3>Brelvo 0.2.0</h3><p>Arcs in every "
                                       "plane, a faster checker and a new welcome page.</p><ul><li>G2/G3 in XZ and "
                                       "YZ</li><li>Folders pane watches the disk</li></ul></description>"
                                       "<descriptionru><p>Новая версия</p></descriptionru>"));
    UseServer(server.Url());
    wxString heading, description, okLabel, htmlName;
    ModalDriver<CheckUpdateDlg> driver([&](CheckUpdateDlg& dialog) {
        // The query runs while the dialog is already open, so the driver waits until the dialog
        // holds a result.
        if (!dialog.HasResult())
            return false;
        heading = dialog.GetHeading();
        description = dialog.GetDescriptionView()->ToText();
        htmlName = dialog.GetDescriptionView()->GetName();
        if (auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK)))
            okLabel = ok->GetLabel();
        gui_test::Screenshot(&dialog, "update_newer");
        dialog.EndModal(wxID_OK);
        return true;
    });
    CheckUpdateDlg::Run(frame, gui_test::Context());
    ASSERT_TRUE(driver.Acted());
    EXPECT_EQ(heading, "Version avalible: 0.2.0  (Current: " + AppVersion::Text() + ")");
    EXPECT_NE(description.Find("faster checker"), wxNOT_FOUND);
    EXPECT_EQ(htmlName, "htmlWindow");
    EXPECT_EQ(okLabel, "Open download page...");
    // Ending with wxID_OK opens the web site's download anchor through the launcher hook.
    EXPECT_EQ(launched, std::vector<wxString>{"https://site.test#download"});
    EXPECT_TRUE(messages.empty());

    // The Russian interface reads its own description; Close opens nothing.
    app.Paths().SetLanguageCode("ru");
    launched.clear();
    // Ending with wxID_CANCEL must launch nothing.
    ModalDriver<CheckUpdateDlg> closing([&](CheckUpdateDlg& dialog) {
        if (!dialog.HasResult())
            return false;
        description = dialog.GetDescriptionView()->ToText();
        dialog.EndModal(wxID_CANCEL);
        return true;
    });
    CheckUpdateDlg::Run(frame, gui_test::Context());
    ASSERT_TRUE(closing.Acted());
    EXPECT_EQ(description.Trim(true).Trim(false), wxString::FromUTF8("Новая версия"));
    EXPECT_TRUE(launched.empty());
}

TEST_F(UpdateCheckTest, KnownNewerVersionWithoutDescription)
{
    // A result passed in ready-made skips the query, so no server is configured; with no
    // description text, the view shows "No description".
    UpdateResult result;
    result.newer = true;
    result.version = "1.0.0";
    wxString description;
    ModalDriver<CheckUpdateDlg> driver([&](CheckUpdateDlg& dialog) {
        description = dialog.GetDescriptionView()->ToText();
        Press(dialog, wxID_CLOSE);
        return true;
    });
    CheckUpdateDlg::Run(frame, gui_test::Context(), result);
    ASSERT_TRUE(driver.Acted());
    EXPECT_EQ(description.Trim(true).Trim(false), "No description");
}

TEST_F(UpdateCheckTest, ClosingWhileWaitingEndsTheCheckQuietly)
{
    // The server accepts the query but never replies, so the dialog stays in its waiting state.
    LoopbackHttpServer silent("", LoopbackHttpServer::NEVER_ANSWER);
    UseServer(silent.Url());
    ModalDriver<CheckUpdateDlg> driver([&](CheckUpdateDlg& dialog) {
        // The driver waits until the server has seen the request, so Close is pressed while the
        // query is in flight.
        if (silent.Requests().empty())
            return false; // the query is on its way
        EXPECT_FALSE(dialog.HasResult());
        Press(dialog, wxID_CLOSE);
        return true;
    });
    CheckUpdateDlg::Run(frame, gui_test::Context());
    EXPECT_TRUE(driver.Acted());
    // Closing during the query shows no message box, not even a connection failure.
    EXPECT_TRUE(messages.empty());
}

TEST_F(UpdateCheckTest, SilentCheckAnswersOnTheGuiThreadByEvent)
{
    LoopbackHttpServer server(LoopbackHttpServer::Reply(200, "<version>0.1.300</version>"));
    UseServer(server.Url());
    wxEvtHandler target;
    std::vector<UpdateResult> results;
    bool onGuiThread = false;
    // The checker delivers its UpdateResult as the payload of this event; the handler records
    // whether it ran on the main thread.
    target.Bind(EVT_UPDATE_CHECKED, [&](wxThreadEvent& event) {
        onGuiThread = wxIsMainThread();
        results.push_back(event.GetPayload<UpdateResult>());
    });
    UpdateChecker checker(&target, gui_test::Context());
    // The options URL is the server base with /version appended.
    EXPECT_EQ(checker.OptionsFromSettings().url, server.Url("/version"));
    checker.Start();
    // WaitFor polls until a result arrives or its limit of 20000 runs out.
    ASSERT_TRUE(WaitFor([&] { return !results.empty(); }, 20000));
    EXPECT_TRUE(onGuiThread);
    EXPECT_TRUE(results[0].newer);
    EXPECT_EQ(results[0].version, "0.1.300");
    // After the result is delivered, the checker reports that it is no longer running.
    EXPECT_FALSE(checker.IsRunning());
}

// Runs once for each theme name given in the instantiation below.
class AboutTest : public testing::Test, public testing::WithParamInterface<const char*> {
protected:
    AppScope app;
};

TEST_P(AboutTest, NameVersionLinksAndLogoInThemeColours)
{
    app.SetTheme(GetParam());
    app.Config().Write(SiteSettings::kWebSiteKey, "https://site.test/");
    std::vector<wxString> launched;
    DesktopLauncher::Hook launcher([&](DesktopLauncher::Kind kind, const wxString& url) {
        EXPECT_EQ(kind, DesktopLauncher::WEB_PAGE);
        launched.push_back(url);
        return true;
    });

    AppAbout* about = new AppAbout(nullptr, gui_test::Context());
    EXPECT_EQ(about->GetTitle(), "About");
    EXPECT_EQ(about->GetName(), "dialog");
    const std::vector<wxString> texts = Texts(about);
    EXPECT_TRUE(Has(texts, "Brelvo"));
    EXPECT_TRUE(Has(texts, "Version: " + AppVersion::Text()));
    EXPECT_TRUE(Has(texts, AppVersion::kBuildDate));
    // The dialog takes its background from the theme's "window" colour.
    EXPECT_EQ(about->GetBackgroundColour(), ThemeColour("window"));

    const auto bitmaps = ChildrenOf<wxStaticBitmap>(about);
    ASSERT_EQ(bitmaps.size(), 1u);
    EXPECT_EQ(bitmaps[0]->GetBitmap().GetSize(), wxSize(128, 128));

    const auto links = ChildrenOf<NoFocusLink>(about);
    // At least two links are required; the first two in child order are the site and the contacts
    // links.
    ASSERT_GE(links.size(), 2u);
    for (NoFocusLink* link : links) {
        EXPECT_FALSE(link->AcceptsFocus());
        EXPECT_EQ(link->GetNormalColour(), ThemeColour("hyperlink_txt"));
    }
    EXPECT_EQ(links[0]->GetURL(), "https://site.test");
    EXPECT_EQ(links[1]->GetURL(), "https://site.test#contacts");
    // A hyperlink event sent to the link's handler, as a click would; the hook also checks that it
    // is opened as a web page.
    wxHyperlinkEvent click(links[1], links[1]->GetId(), links[1]->GetURL());
    links[1]->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(launched, std::vector<wxString>{"https://site.test#contacts"});

    // The modeless instance is destroyed before the modal run, so the driver below sees only the
    // dialog that Run opens.
    about->Show();
    gui_test::Screenshot(about, std::string("about_") + GetParam());
    about->Destroy();

    // Shown modally; Escape closes it.
    ModalDriver<AppAbout> escape([](AppAbout& dialog) {
        // Escape is sent as a char-hook event to the dialog; Run returns once the dialog has
        // closed.
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(key);
        return true;
    });
    AppAbout::Run(nullptr, gui_test::Context());
    EXPECT_TRUE(escape.Acted());
}

// Each theme gets its own screenshot name from the parameter.
INSTANTIATE_TEST_SUITE_P(AboutThemes, AboutTest, testing::Values("BLACK", "WHITE"));

TEST(AboutSite, WithoutAWebSiteTheSiteRowsAreLeftOut)
{
    AppScope app;
    // No web site key is written here, so the Website and Contacts rows are expected to be absent.
    AppAbout* about = new AppAbout(nullptr, gui_test::Context());
    const std::vector<wxString> texts = Texts(about);
    EXPECT_FALSE(Has(texts, "Website:"));
    EXPECT_FALSE(Has(texts, "Contacts:"));
    EXPECT_TRUE(Has(texts, "License:"));
    // Only the GCMC credit links anywhere.
    const auto links = ChildrenOf<NoFocusLink>(about);
    // Exactly one link is left, and it must point at the GCMC site.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_TRUE(links[0]->GetURL().StartsWith("https://www.vagrearg.org"));
    about->Destroy();
}

TEST(AboutLogo, ProgramIconStandsInForAMissingLogo)
{
    // An empty directory serves as all three paths, so no logo file can be found.
    shell_test::TempDir empty("nologo");
    AppPaths paths(empty.Path(), empty.Path(), empty.Path());
    const wxBitmap logo = LogoPicture(&paths);
    ASSERT_TRUE(logo.IsOk());
    // The fallback picture keeps the logo's 128x128 size, and the icon bundle holds six icons.
    EXPECT_EQ(logo.GetSize(), wxSize(128, 128));
    EXPECT_TRUE(AppIcon(32).IsOk());
    EXPECT_EQ(AppIconBundle().GetIconCount(), 6u);
}
