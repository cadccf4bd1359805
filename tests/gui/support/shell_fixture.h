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

#include "art/exartprovider.h"
#include "commands/appevents.h"
#include "context/appcontext.h"
#include "gui_test_support.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "settings_sandbox.h"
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
        Bind(EVT_OPEN_FILE, [this](wxCommandEvent& e) { got.push_back({"open", e.GetString(), "", 0}); });
        Bind(EVT_FILE_RENAMED, [this](wxCommandEvent& e) {
            auto* data = dynamic_cast<wxStringClientData*>(e.GetClientObject());
            got.push_back({"renamed", e.GetString(), data ? data->GetData() : wxString()});
        });
        Bind(EVT_FILE_DELETED, [this](wxCommandEvent& e) { got.push_back({"deleted", e.GetString(), "", 0}); });
        Bind(EVT_FILE_NEW, [this](FileNewEvent& e) {
            got.push_back({"new", e.GetFolder(), e.GetText(), e.GetKind()});
        });
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) { got.push_back({"menu", wxString(), wxString(), e.GetId()}); });
        m_previousTop = wxTheApp->GetTopWindow();
        wxTheApp->SetTopWindow(this);
    }
    ~RecordingFrame() override { wxTheApp->SetTopWindow(m_previousTop); }

    std::vector<Received> got;

private:
    wxWindow* m_previousTop = nullptr;
};

// Settings in a sandbox, the shipped data folders and a shipped theme,
// installed as the application's.
class AppScope {
public:
    explicit AppScope(const wxString& theme = "BLACK") : m_sandbox("shell")
    {
        const wxString data = wxString(gui_test::SourceDir()) + "/data";
        m_sandbox.InstallPaths(std::make_unique<AppPaths>(data, data, data));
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
    }

    ConfigData& Config() { return m_sandbox.Config(); }
    AppPaths& Paths() { return const_cast<AppPaths&>(*gui_test::Context().Paths()); }
    // Writes the settings and reads them again, as a restart would.
    void Restart() { m_sandbox.Restart(); }

private:
    gui_test::SettingsSandbox m_sandbox;
    std::unique_ptr<theme_test::ThemeScope> m_theme;
    ExArtProvider* m_art = nullptr;
};

} // namespace shell_test
