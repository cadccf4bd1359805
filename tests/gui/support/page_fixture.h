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

#include "frame/appevents.h"
#include "app/appservices.h"
#include "art/exartprovider.h"
#include "editor/edit.h"
#include "page/filepage.h"
#include "gui_test_support.h"
#include "page/pageframe.h"
#include "prefs/configdata.h"
#include "theme_fixture.h"

namespace page_test {

// Settings in a fresh temporary folder, installed as the process-wide ones
// while the scope lives; the theme id is stored in them.
class SettingsScope {
public:
    explicit SettingsScope(const wxString& themeId = "BLACK") {
        char pattern[] = "/tmp/brelvo-page-XXXXXX";
        dir_ = ::mkdtemp(pattern) ? pattern : "/tmp";
        if (const char* xdg = std::getenv("XDG_CONFIG_HOME"))
            old_xdg_ = xdg, had_xdg_ = true;
        ::setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
        config_ = std::make_unique<ConfigData>();
        config_->StoreThemeId(themeId);
        previous_ = wxConfigBase::Set(config_.get());
    }
    ~SettingsScope() {
        wxConfigBase::Set(previous_);
        config_.reset();
        if (had_xdg_)
            ::setenv("XDG_CONFIG_HOME", old_xdg_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        if (dir_ != "/tmp")
            wxFileName::Rmdir(wxString::FromUTF8(dir_), wxPATH_RMDIR_RECURSIVE);
    }
    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
    std::string old_xdg_;
    bool had_xdg_ = false;
    std::unique_ptr<ConfigData> config_;
    wxConfigBase* previous_ = nullptr;
};

// The frame around the pages: a book without tabs, so that a page gets the
// whole client area.
class TestFrame : public wxFrame, public PageFrame {
public:
    explicit TestFrame(const wxSize& client = wxSize(1000, 600))
        : wxFrame(nullptr, wxID_ANY, "Brelvo page test", wxPoint(0, 0)) {
        book_ = new wxSimplebook(this);
        SetClientSize(client);
        Bind(EVT_PAGE_MODIFIED, [this](wxCommandEvent&) { ++modified_events; });
        Show();
        gui_test::WaitFor([this] { return IsShownOnScreen(); });
    }

    // A page as the frame makes one: created in the book, then added and
    // selected, which gives it the book's size.
    FilePage* AddPage(int kind, const wxString& path, bool isNew) {
        auto* page = new FilePage(book_, kind, path, isNew);
        book_->AddPage(page, path, true);
        book_->SetSize(GetClientSize());
        gui_test::Pump(30);
        return page;
    }

    void ClosePage(FilePage* page) {
        const int index = book_->FindPage(page);
        if (index != wxNOT_FOUND)
            book_->DeletePage(index);
    }

    wxSimplebook* Book() const { return book_; }

    void UpdatePageTitle(int index) override { titles.push_back(index); }
    void AddFileToHisotyList(const wxString& file) override { history.push_back(file); }
    // A page of the book that shows the file is reloaded as the frame
    // reloads it; any other file is only recorded.
    bool OpenFile(const wxString& path, bool reload) override {
        opened.emplace_back(path, reload);
        if (FilePage* page = FindFilePage(path); page && reload)
            page->ReloadFromDisk(true);
        return true;
    }
    FilePage* FindFilePage(const wxString& path) override {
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
    explicit PageTest(const wxString& theme = "BLACK") : settings_(theme), theme_(theme) {
        ExArtProvider::Install();
    }

    // A file in this test's folder with exactly these bytes.
    wxString WriteFile(const std::string& name, const std::string& text) {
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
