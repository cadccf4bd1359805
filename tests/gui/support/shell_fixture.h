// A stand-in main frame that records what the application's windows send
// it, with the settings, paths and a theme of the application's own for the
// length of one test.
#pragma once

#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/clntdata.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include "frame/appevents.h"
#include "app/appservices.h"
#include "art/exartprovider.h"
#include "gui_test_support.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "theme_fixture.h"

namespace shell_test {

// A fresh folder below the test output folder, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& name)
    {
        std::string pattern = std::string(BRELVO_TEST_OUTPUT_DIR) + "/" + name + "_XXXXXX";
        m_path = wxString::FromUTF8(::mkdtemp(pattern.data()));
    }
    ~TempDir() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }

    const wxString& Path() const { return m_path; }
    wxString operator/(const wxString& name) const { return m_path + "/" + name; }

private:
    wxString m_path;
};

inline void WriteFile(const wxString& path, const std::string& text = "G0 X0\n")
{
    wxFFile file(path, "wb");
    file.Write(text.data(), text.size());
}

// What the frame received.
struct Received {
    wxString kind; // "open", "renamed", "deleted", "new", "menu"
    wxString path;
    wxString newPath;
    int number = 0; // file kind of a new file, id of a menu command
};

class RecordingFrame : public wxFrame {
public:
    RecordingFrame() : wxFrame(nullptr, wxID_ANY, "Brelvo", wxDefaultPosition, wxSize(840, 650))
    {
        Bind(EVT_OPEN_FILE,
             [this](wxCommandEvent& e) { got.push_back({"open", e.GetString(), "", 0}); });
        Bind(EVT_FILE_RENAMED, [this](wxCommandEvent& e) {
            auto* data = dynamic_cast<wxStringClientData*>(e.GetClientObject());
            got.push_back({"renamed", e.GetString(), data ? data->GetData() : wxString()});
        });
        Bind(EVT_FILE_DELETED,
             [this](wxCommandEvent& e) { got.push_back({"deleted", e.GetString(), "", 0}); });
        Bind(EVT_FILE_NEW, [this](FileNewEvent& e) {
            got.push_back({"new", e.GetFolder(), e.GetText(), e.GetKind()});
        });
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
            got.push_back({"menu", wxString(), wxString(), e.GetId()});
        });
        m_previousTop = wxTheApp->GetTopWindow();
        wxTheApp->SetTopWindow(this);
    }
    ~RecordingFrame() override { wxTheApp->SetTopWindow(m_previousTop); }

    std::vector<Received> got;

private:
    wxWindow* m_previousTop = nullptr;
};

// Settings in a folder of the test's own, the shipped data folders and a
// shipped theme, installed as the application's.
class AppScope {
public:
    explicit AppScope(const wxString& theme = "BLACK")
        : m_configDir("config")
    {
        const char* xdg = ::getenv("XDG_CONFIG_HOME");
        if (xdg)
            m_oldXdg = xdg;
        m_hadXdg = xdg != nullptr;
        ::setenv("XDG_CONFIG_HOME", m_configDir.Path().utf8_str(), 1);
        const wxString data = wxString(gui_test::SourceDir()) + "/data";
        m_paths = std::make_unique<AppPaths>(data, data, data);
        m_config = std::make_unique<ConfigData>();
        AppPaths::Set(m_paths.get());
        AppServices::SetConfig(m_config.get());
        SetTheme(theme);
    }

    // Makes a shipped theme the current one, icons included.
    void SetTheme(const wxString& theme)
    {
        m_theme.reset();
        m_theme = std::make_unique<theme_test::ThemeScope>(theme);
        // The program's icons in this theme's colours (a new provider also
        // empties the toolkit's bitmap cache).
        if (m_art)
            wxArtProvider::Delete(m_art);
        m_art = new ExArtProvider;
        wxArtProvider::Push(m_art);
    }
    ~AppScope()
    {
        wxArtProvider::Delete(m_art);
        m_theme.reset();
        AppServices::SetConfig(nullptr);
        AppPaths::Set(nullptr);
        m_config.reset();
        if (m_hadXdg)
            ::setenv("XDG_CONFIG_HOME", m_oldXdg.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    ConfigData& Config() { return *m_config; }
    AppPaths& Paths() { return *m_paths; }
    // Writes the settings and reads them again, as a restart would.
    void Restart()
    {
        AppServices::SetConfig(nullptr);
        m_config.reset();
        m_config = std::make_unique<ConfigData>();
        AppServices::SetConfig(m_config.get());
    }

private:
    TempDir m_configDir;
    std::unique_ptr<theme_test::ThemeScope> m_theme;
    std::unique_ptr<AppPaths> m_paths;
    std::unique_ptr<ConfigData> m_config;
    std::string m_oldXdg;
    bool m_hadXdg = false;
    ExArtProvider* m_art = nullptr;
};

} // namespace shell_test
