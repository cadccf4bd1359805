#include "app/app.h"

#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/strconv.h>

#include "app/apprestart.h"
#include "controls/flattraits.h"
#include "controls/prefsmessagereporter.h"
#include "frame/appframe.h"
#include "language/languagesetup.h"
#include "lexers/lexermodule.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "prefs/preferences.h"

App::App() : m_paths(std::make_unique<AppPaths>()), m_startDir(wxGetCwd())
{
    m_context.SetPaths(m_paths.get());
}

App::~App()
{
    // The settings were written in OnExit, before any new instance started.
    m_context.SetPreferences(nullptr);
    m_preferences.reset();
    m_locale.reset();
}

App* App::Get()
{
    return dynamic_cast<App*>(wxApp::GetInstance());
}

wxAppTraits* App::CreateTraits()
{
    return new FlatTraits;
}

void App::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddParam(_("FILE"), wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
}

bool App::OnCmdLineParsed(wxCmdLineParser& parser)
{
    for (size_t i = 0; i < parser.GetParamCount(); ++i)
        m_files.Add(parser.GetParam(i));
    return wxApp::OnCmdLineParsed(parser);
}

bool App::OnInit()
{
    if (!wxApp::OnInit())
        return false;

    // Every narrow text of the program is UTF-8.
    wxConvCurrent = &wxConvUTF8;
    wxInitAllImageHandlers();
    SetAppName("Brelvo");
    SetVendorName("Brelvo");

    // The G-code and GCMC colourers are the editor's own (no catalogue to
    // register them with); they are looked up by lexer number 200 and 201.
    LexerModules();

    m_config = std::make_unique<ConfigData>();
    m_context.SetConfig(m_config.get());

    m_locale = LanguageSetup::Setup(*m_config, *m_paths);

    m_reporter = std::make_unique<MessageBoxPrefsReporter>();
    m_preferences = std::make_unique<Preferences>(*m_paths, *m_reporter);
    m_context.SetPreferences(m_preferences.get());
    m_preferences->SetTheme(m_config->GetThemeId());

    m_frame = new AppFrame(m_context, "Brelvo");
    SetTopWindow(m_frame);
    m_frame->Layout();
    m_frame->Show();

    // Files named on the command line, relative to where we were started;
    // a folder goes to the folders pane.
    for (const wxString& file : m_files) {
        if (wxDirExists(file)) {
            wxFileName folder = wxFileName::DirName(file);
            folder.MakeAbsolute();
            m_frame->AddFolderToPane(folder.GetPath());
        } else {
            m_frame->OpenFile(file, false);
        }
    }
    return true;
}

void App::OnEventLoopEnter(wxEventLoopBase* loop)
{
    wxApp::OnEventLoopEnter(loop);
    // The watcher needs a running event loop; only the first call makes it.
    if (m_frame && loop && loop->IsMain())
        m_frame->StartFileWatcher();
}

int App::OnExit()
{
    // The frame closed itself (or was closed for a restart): its windows go
    // now, while the settings they may still touch exist.
    DeletePendingObjects();
    m_frame = nullptr;
    // Deleting the settings object writes the settings.
    m_context.SetConfig(nullptr);
    m_config.reset();
    if (m_restart)
        StartAgain();
    return wxApp::OnExit();
}

// The settings are on disk by now, so the new instance reads the new
// language.
void App::StartAgain()
{
    m_restart = false;
    const wxString argv0 = argc > 0 ? wxString(argv[0]) : wxString();
    AppRestart::Launch(AppRestart::MakeCommand(argv0, AppRestart::RunningExecutable(), m_startDir,
                                               m_paths->GetBaseDir(), m_restartFiles));
}
