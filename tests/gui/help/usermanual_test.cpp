// The shipped manual as the program's own viewer shows it, and the way to
// it when the desktop has no browser.

#include <gtest/gtest.h>

#include <vector>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>

#include "controls/desktoplauncher.h"
#include "controls/messagebox.h"
#include "gui_test_support.h"
#include "help/usermanual.h"
#include "prefs/apppaths.h"

namespace {

wxString ShippedResources()
{
    // The tests read the manual from the source tree's shipped resources, not from an installed
    // copy.
    return wxString::FromUTF8(gui_test::SourceDir()) + "/data/resources";
}

// Closes the viewer's frame when the test is done with it.
struct ViewerCloser {
    wxHtmlWindow* html;
    ~ViewerCloser()
    {
        // html is null when the viewer failed to open, and then there is no frame to close.
        if (html)
            html->GetParent()->Destroy();
        // Destroy on a top-level window takes effect at idle time, so the pump lets it finish
        // before the next page opens.
        gui_test::Pump(20);
    }
};

// Latin-1 readings of the lead bytes of two-byte UTF-8 characters: text
// with them was decoded in the wrong character set.
bool LooksMisdecoded(const wxString& text)
{
    return text.Contains(wxString::FromUTF8("\xC3\x90")) || text.Contains(wxString::FromUTF8("\xC3\x91")) ||
           text.Contains(wxString::FromUTF8("\xC3\xA2\xC2\x80"));
}

} // namespace

TEST(UserManualViewer, EveryShippedPageReadsRightInBothLanguages)
{
    struct Case {
        const char* folder;
        const char* title; // words of the index page
    };
    const std::vector<Case> cases = {
        {"manual", "Brelvo"},
        {"ru/manual", "\xD0\xA0\xD1\x83\xD0\xBA\xD0\xBE\xD0\xB2\xD0\xBE\xD0\xB4\xD1\x81\xD1\x82\xD0\xB2\xD0\xBE"},
    };
    for (const Case& c : cases) {
        const wxString folder = ShippedResources() + "/" + c.folder;
        wxArrayString pages;
        // wxDIR_FILES lists only the folder itself, not its subfolders.
        wxDir::GetAllFiles(folder, &pages, "*.html", wxDIR_FILES);
        // A minimum of five pages makes a wrong or empty folder fail, instead of passing with
        // nothing checked.
        ASSERT_GE(pages.size(), 5u) << folder;
        for (const wxString& page : pages) {
            ViewerCloser viewer{UserManual::ShowInViewer(nullptr, page)};
            ASSERT_NE(viewer.html, nullptr);
            const wxString text = viewer.html->ToText();
            // A page that failed to load would show little text, so a short text counts as a
            // failure.
            EXPECT_GT(text.length(), 100u) << page;
            EXPECT_FALSE(LooksMisdecoded(text)) << page << ": " << text.Left(200);
            // Only the index page must carry the title words.
            if (wxFileName(page).GetFullName() == "index.html") {
                EXPECT_TRUE(text.Contains(wxString::FromUTF8(c.title))) << page << ": " << text.Left(200);
            }
        }
    }
}

TEST(UserManualViewer, WithoutABrowserTheViewerShowsTheManualAndNothingComplains)
{
    // Both roots point one level above resources, where the manual is looked up.
    const AppPaths paths(ShippedResources() + "/..", ShippedResources() + "/..", wxString());
    std::vector<wxString> boxes;
    MessageBoxHook box([&](const wxString& text, const wxString&, long) {
        boxes.push_back(text);
        return int(wxOK);
    });
    int launches = 0;
    // The hook reports every launch as failed, as on a desktop with no browser.
    DesktopLauncher::Hook noBrowser([&](DesktopLauncher::Kind, const wxString&) {
        ++launches;
        return false;
    });
    const size_t before = wxTopLevelWindows.size();
    // Open still succeeds, because it falls back to the program's own viewer.
    EXPECT_TRUE(UserManual::Open(nullptr, &paths));
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(boxes.empty());
    // Exactly one new top-level window appears, and it is the viewer, taken as the last one.
    ASSERT_EQ(wxTopLevelWindows.size(), before + 1);
    wxWindow* viewer = wxTopLevelWindows.GetLast()->GetData();
    auto* html = dynamic_cast<wxHtmlWindow*>(viewer->FindWindow("htmlWindow"));
    ASSERT_NE(html, nullptr);
    // The viewer starts at the manual's index page.
    EXPECT_TRUE(html->GetOpenedPage().EndsWith("index.html")) << html->GetOpenedPage();
    viewer->Destroy();
    // The pump lets the deferred Destroy finish before the test ends.
    gui_test::Pump(20);
}
