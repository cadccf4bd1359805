// The application object: sets up the data paths, the interface language,
// the shared parameter store, the settings, the preferences and the theme,
// then creates the main frame; at exit it writes the settings and, after a
// change of language, starts the program again.
//
// Other windows reach it through wxTheApp (dynamic_cast<App*>): the tests
// run with an application object of their own, so no code of the GUI
// library may rely on wxGetApp().
#pragma once

#include <memory>

#include <wx/app.h>
#include <wx/arrstr.h>

#include "context/appcontext.h"
#include "frame/framehost.h"

class AppFrame;
class AppPaths;
class ConfigData;
class Preferences;
class IPrefsReporter;
class wxLocale;

class App : public wxApp, public IFrameHost {
public:
    App();
    ~App() override;

    bool OnInit() override;
    int OnExit() override;
    void OnEventLoopEnter(wxEventLoopBase* loop) override;
    wxAppTraits* CreateTraits() override;

    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // The main frame; null before it is made and after it is destroyed.
    AppFrame* GetMainFrame() const { return m_frame; }
    void ForgetMainFrame(AppFrame* frame) override
    {
        if (m_frame == frame)
            m_frame = nullptr;
    }
    // What the application hands to the frame; filled in OnInit.
    const AppContext& Context() const { return m_context; }
    // Asks for a new instance when this one ends (the language command).
    void SetRestart(bool restart) { m_restart = restart; }
    bool GetRestart() const { return m_restart; }
    void ExitAndRestart(const std::vector<wxString>& files) override
    {
        m_restart = true;
        m_restartFiles = files;
        ExitMainLoop();
    }

    // The files (and folders) named on the command line, in order.
    const wxArrayString& GetFilesToOpen() const { return m_files; }

    // The running application object, or null when it is not an App.
    static App* Get();

private:
    void StartAgain();

    AppFrame* m_frame = nullptr;
    std::unique_ptr<AppPaths> m_paths;
    std::unique_ptr<ConfigData> m_config;
    std::unique_ptr<IPrefsReporter> m_reporter;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<wxLocale> m_locale;
    // Declared last: it refers to the objects above and goes first.
    AppContext m_context;
    wxString m_startDir;
    wxArrayString m_files;
    bool m_restart = false;
    std::vector<wxString> m_restartFiles; // opened again after a restart
};
