// Document pages in a shown frame of their own: the process-wide settings
// (in a temporary folder), the shipped preferences with a chosen theme, the
// program's icons, and a frame that holds the pages in a book control and
// records what the pages ask of it.
#pragma once

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/simplebook.h>

#include "art/exartprovider.h"
#include "commands/appevents.h"
#include "context/appcontext.h"
#include "editor/edit.h"
#include "gui_test_support.h"
#include "page/filepage.h"
#include "page/pageframe.h"
#include "prefs/configdata.h"
#include "settings_sandbox.h"
#include "theme_fixture.h"

namespace page_test {

// The process-wide settings in a sandbox of their own while the scope
// lives; the theme id is stored in them.
class SettingsScope {
public:
    explicit SettingsScope(const wxString& themeId = "BLACK") : sandbox_("page")
    {
        sandbox_.Config().StoreThemeId(themeId);
    }
    std::string Dir() const { return sandbox_.Dir().utf8_string(); }

private:
    gui_test::SettingsSandbox sandbox_;
};

// The frame around the pages: a book without tabs, so that a page gets the
// whole client area.
class TestFrame : public wxFrame, public PageFrame {
public:
    explicit TestFrame(const wxSize& client = wxSize(1000, 600))
        : wxFrame(nullptr, wxID_ANY, "Brelvo page test", wxPoint(0, 0))
    {
        book_ = new wxSimplebook(this);
        SetClientSize(client);
        Bind(EVT_PAGE_MODIFIED, [this](wxCommandEvent&) { ++modified_events; });
        Show();
        gui_test::WaitFor([this] { return IsShownOnScreen(); });
    }

    // A page as the frame makes one: created in the book, then added and
    // selected, which gives it the book's size.
    FilePage* AddPage(int kind, const wxString& path, bool isNew)
    {
        auto* page = new FilePage(book_, gui_test::Context(), kind, path, isNew);
        book_->AddPage(page, path, true);
        book_->SetSize(GetClientSize());
        gui_test::Pump(30);
        return page;
    }

    void ClosePage(FilePage* page)
    {
        const int index = book_->FindPage(page);
        if (index != wxNOT_FOUND)
            book_->DeletePage(index);
    }

    wxSimplebook* Book() const { return book_; }

    void UpdatePageTitle(int index) override { titles.push_back(index); }
    void AddFileToHisotyList(const wxString& file) override { history.push_back(file); }
    // A page of the book that shows the file is reloaded as the frame
    // reloads it; any other file is only recorded.
    bool OpenFile(const wxString& path, bool reload) override
    {
        opened.emplace_back(path, reload);
        if (FilePage* page = FindFilePage(path); page && reload)
            page->ReloadFromDisk(true);
        return true;
    }
    FilePage* FindFilePage(const wxString& path) override
    {
        for (size_t i = 0; i < book_->GetPageCount(); ++i) {
            auto* page = dynamic_cast<FilePage*>(book_->GetPage(i));
            if (page && page->GetEditor()->GetFileName() == path)
                return page;
        }
        return nullptr;
    }

    std::vector<int> titles;
    std::vector<wxString> history;
    std::vector<std::pair<wxString, bool>> opened;
    int modified_events = 0;

private:
    wxSimplebook* book_;
};

using FramePtr = std::unique_ptr<TestFrame, gui_test::DestroyWindow>;

// Everything a page reads, for the length of one test.
class PageTest : public testing::Test {
protected:
    explicit PageTest(const wxString& theme = "BLACK") : settings_(theme), theme_(theme) { ExArtProvider::Install(); }

    // A file in this test's folder with exactly these bytes.
    wxString WriteFile(const std::string& name, const std::string& text)
    {
        const std::string path = settings_.Dir() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return wxString::FromUTF8(path);
    }
    wxString PathOf(const std::string& name) const { return wxString::FromUTF8(settings_.Dir() + "/" + name); }

    FramePtr MakeFrame(const wxSize& client = wxSize(1000, 600)) { return FramePtr(new TestFrame(client)); }

    SettingsScope settings_;
    theme_test::ThemeScope theme_;
};

} // namespace page_test
