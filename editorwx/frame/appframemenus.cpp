// AppFrame: the menu bar and the commands that are not document handling:
// forwarding to the editor and the folders pane, themes, the interface
// language, web links and the update check.
#include <wx/artprov.h>
#include <wx/menu.h>

#include "art/artids.h"
#include "commands/appcommands.h"
#include "commands/appevents.h"
#include "commands/editcommands.h"
#include "commands/menuids.h"
#include "context/appcontext.h"
#include "controls/desktoplauncher.h"
#include "controls/messagebox.h"
#include "editor/edit.h"
#include "folders/dirpane.h"
#include "frame/appframe.h"
#include "frame/framehost.h"
#include "gcmc/gcmccompilerchoice.h"
#include "help/appabout.h"
#include "help/checkupdatedlg.h"
#include "help/usermanual.h"
#include "language/languageprompt.h"
#include "macros/macrolibrary.h"
#include "page/filepage.h"
#include "prefs/configdata.h"
#include "prefs/configkeys.h"
#include "prefs/preferences.h"
#include "transform/transformcommand.h"
#include "update/sitesettings.h"

namespace {

wxBitmap MenuIcon(const char* artId)
{
    return wxArtProvider::GetBitmap(artId, wxART_MENU);
}

// The ids whose menu items carry an icon, with the icon's art id.
struct MenuIconEntry {
    int id;
    const char* art;
};
const MenuIconEntry kMenuIcons[] = {
    {ID_CMD_OPEN_FILE, wxART_FILE_OPEN}, {ID_CMD_NEW_GCODE, wxART_NEW},
    {ID_CMD_NEW_GCMC, wxART_NEW},        {wxID_SAVE, ART_SAVE_C},
    {wxID_SAVEAS, ART_SAVE_C},           {ID_CMD_PREFERENCES, ART_PREFERENCES_C},
    {ID_CMD_TRANSFORM, ART_CONVERT_C},
};

wxMenuItem* AppendItem(wxMenu* menu, int id, const wxString& label)
{
    return menu->Append(new wxMenuItem(menu, id, label));
}

} // namespace

void AppFrame::BuildMenuBar()
{
    wxMenuBar* bar = new wxMenuBar;
    bar->Append(BuildFileMenu(), _("&File"));
    bar->Append(BuildEditMenu(), _("&Edit"));
    bar->Append(BuildToolsMenu(), _("&Tools"));
    bar->Append(m_macros->CreateMenu(), _("&Insert"));
    bar->Append(BuildPreferencesMenu(), _("Preferences"));
    bar->Append(BuildHelpMenu(), _("&Help"));
    SetMenuBar(bar);
    SetMenuIcons();
    AddLastFilesToMenu();
    BuildThemesMenu();
}

wxMenu* AppFrame::BuildFileMenu()
{
    wxMenu* menu = new wxMenu;
    AppendItem(menu, ID_CMD_OPEN_FILE, _("Open ..\tCtrl+O"));
    m_recentMenu = new wxMenu;
    menu->Append(ID_MENU_RECENT, _("Open recent"), m_recentMenu);
    menu->AppendSeparator();
    AppendItem(menu, ID_CMD_NEW_GCODE, _("New G-Code\tCtrl+N"));
    AppendItem(menu, ID_CMD_NEW_GCMC, _("New GCMC\tCtrl+Shift+N"));
    menu->AppendSeparator();
    AppendItem(menu, ID_CMD_TOGGLE_FOLDERS, _("Show folders pane\tCtrl+P"));
    AppendItem(menu, ID_CMD_WELCOME, _("Welcome window\tCtrl+W"));
    menu->AppendSeparator();
    AppendItem(menu, wxID_SAVE, _("Save\tCtrl+S"));
    AppendItem(menu, wxID_SAVEAS, _("Save as...\tCtrl+Shift+S"));
    AppendItem(menu, ID_MENU_SAVE_ENCODING, _("Save with encoding..."));
    AppendItem(menu, ID_MENU_REOPEN_ENCODING, _("Reopen with encoding..."));
    AppendItem(menu, ID_MENU_CLOSE, _("Close"));
    menu->AppendSeparator();
    AppendItem(menu, wxID_EXIT, _("&Quit\tCtrl+Q"));
    return menu;
}

wxMenu* AppFrame::BuildEditMenu()
{
    wxMenu* menu = new wxMenu;
    AppendItem(menu, wxID_UNDO, _("&Undo\tCtrl+Z"));
    AppendItem(menu, wxID_REDO, _("&Redo\tCtrl+Shift+Z"));
    menu->AppendSeparator();
    AppendItem(menu, wxID_CUT, _("Cu&t\tCtrl+X"));
    AppendItem(menu, wxID_COPY, _("&Copy\tCtrl+C"));
    AppendItem(menu, wxID_PASTE, _("&Paste\tCtrl+V"));
    AppendItem(menu, wxID_CLEAR, _("&Delete\tDel"));
    menu->AppendSeparator();
    AppendItem(menu, wxID_FIND, _("&Find\tCtrl+F"));
    AppendItem(menu, ID_EDIT_FIND_NEXT, _("Find &next\tF3"));
    AppendItem(menu, ID_EDIT_REPLACE, _("&Replace\tCtrl+H"));
    AppendItem(menu, ID_EDIT_REPLACE_AGAIN, _("Replace &again\tShift+F4"));
    AppendItem(menu, ID_EDIT_GOTO_LINE_ASK, _("&Go to line...\tCtrl+G"));
    menu->AppendSeparator();
    AppendItem(menu, ID_EDIT_INDENT_INCREASE, _("&Indent increase\tTab"));
    AppendItem(menu, ID_EDIT_INDENT_REDUCE, _("I&ndent reduce\tShift+Tab"));
    menu->AppendSeparator();
    wxMenu* caseMenu = new wxMenu;
    AppendItem(caseMenu, ID_EDIT_UPPER_CASE, _("&Upper case\tCtrl+Shift+U"));
    AppendItem(caseMenu, ID_EDIT_LOWER_CASE, _("&Lower case\tCtrl+U"));
    menu->Append(ID_EDIT_CHANGE_CASE, _("Change case to"), caseMenu);
    return menu;
}

wxMenu* AppFrame::BuildPreferencesMenu()
{
    wxMenu* menu = new wxMenu;
    AppendItem(menu, ID_CMD_PREFERENCES, _("Edit preferences"));
    m_themesMenu = new wxMenu;
    menu->Append(ID_MENU_THEMES, _("Themes"), m_themesMenu);
    AppendItem(menu, ID_MENU_LANGUAGE, _("Language ..."));
    AppendItem(menu, ID_MENU_GCMC_COMPILER, _("GCMC compiler..."));
    return menu;
}

wxMenu* AppFrame::BuildHelpMenu()
{
    wxMenu* menu = new wxMenu;
    AppendItem(menu, ID_CMD_MANUAL, _("User &manual\tF1"));
    // The web links only while a web site is set: none lead nowhere.
    if (DesktopLauncher::HasWebSite(m_context.Config())) {
        AppendItem(menu, ID_CMD_WEBSITE, _("Brelvo website"));
        AppendItem(menu, ID_CMD_GCMC_HELP, _("GCMC documentation"));
        AppendItem(menu, ID_CMD_GCODE_HELP, _("G-Code reference"));
    }
    menu->AppendSeparator();
    AppendItem(menu, ID_CMD_CHECK_UPDATES, _("&Check updates"));
    menu->AppendSeparator();
    AppendItem(menu, wxID_ABOUT, _("&About..."));
    return menu;
}

// The icons in the colours of the current theme.
void AppFrame::SetMenuIcons()
{
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    for (const MenuIconEntry& entry : kMenuIcons)
        if (wxMenuItem* item = bar->FindItem(entry.id))
            item->SetBitmap(MenuIcon(entry.art));
}

void AppFrame::BindCommands()
{
    Bind(wxEVT_MENU, &AppFrame::OnSave, this, wxID_SAVE);
    Bind(wxEVT_MENU, &AppFrame::OnTransform, this, ID_CMD_TRANSFORM, ID_CMD_EXPRESSION);
    Bind(wxEVT_UPDATE_UI, &AppFrame::OnUpdateTransform, this, ID_CMD_TRANSFORM, ID_CMD_EXPRESSION);
    Bind(wxEVT_MENU, &AppFrame::OnSave, this, wxID_SAVEAS);
    Bind(wxEVT_MENU, &AppFrame::OnQuit, this, wxID_EXIT);
    for (int id : {wxID_UNDO, wxID_REDO, wxID_CUT, wxID_COPY, wxID_PASTE, wxID_CLEAR, wxID_FIND, wxID_SELECTALL})
        Bind(wxEVT_MENU, &AppFrame::OnEditorCommand, this, id);
    Bind(wxEVT_MENU, &AppFrame::OnEditorCommand, this, ID_MENU_EDITOR_FIRST, ID_MENU_EDITOR_LAST);
    Bind(wxEVT_MENU, &AppFrame::OnDirPaneCommand, this, ID_MENU_DIRPANE_FIRST, ID_MENU_DIRPANE_LAST);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { AppAbout::Run(this, m_context); }, wxID_ABOUT);
    Bind(wxEVT_MENU, &AppFrame::OnOpenLastFile, this, ID_CMD_RECENT_FILE_FIRST, ID_CMD_RECENT_FILE_LAST);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ChangeLanguage(); }, ID_MENU_LANGUAGE);
    Bind(wxEVT_MENU, &AppFrame::OnChangeTheme, this, ID_MENU_THEME_FIRST, ID_MENU_THEME_LAST);
    Bind(wxEVT_UPDATE_UI, &AppFrame::OnUpdateChangeTheme, this, ID_MENU_THEME_FIRST, ID_MENU_THEME_LAST);
    Bind(wxEVT_MENU, &AppFrame::OnOpenFileDialog, this, ID_CMD_OPEN_FILE);
    Bind(wxEVT_MENU, &AppFrame::OnNewFile, this, ID_CMD_NEW_GCODE);
    Bind(wxEVT_MENU, &AppFrame::OnNewFile, this, ID_CMD_NEW_GCMC);
    Bind(wxEVT_MENU, &AppFrame::OnOpenPreferences, this, ID_CMD_PREFERENCES);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ChooseGcmcCompiler(this, m_context.Config()); }, ID_MENU_GCMC_COMPILER);
    Bind(wxEVT_MENU, &AppFrame::OnCheckUpdates, this, ID_CMD_CHECK_UPDATES);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { UserManual::Open(this, m_context.Paths()); }, ID_CMD_MANUAL);
    Bind(EVT_UPDATE_CHECKED, &AppFrame::OnUpdateChecked, this);
    Bind(wxEVT_MENU, &AppFrame::OnCloseCommand, this, ID_MENU_CLOSE, ID_MENU_CLOSE_ALL_BUT_THIS);
    Bind(wxEVT_MENU, &AppFrame::OnAddFilePathToPane, this, ID_MENU_ADD_PATH_TO_PANE);
    Bind(wxEVT_MENU, &AppFrame::OnEncodingCommand, this, ID_MENU_REOPEN_ENCODING, ID_MENU_SAVE_ENCODING);
    for (int id : {ID_CMD_FEEDBACK, ID_CMD_GCMC_HELP, ID_CMD_GCODE_HELP, ID_CMD_WEBSITE, ID_CMD_EDITOR_HELP})
        Bind(wxEVT_MENU, &AppFrame::OnWebLink, this, id);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowWelcome(); }, ID_CMD_WELCOME);
    Bind(wxEVT_MENU, &AppFrame::OnToggleFolders, this, ID_CMD_TOGGLE_FOLDERS);
    Bind(wxEVT_UPDATE_UI, &AppFrame::OnUpdateToggleFolders, this, ID_CMD_TOGGLE_FOLDERS);

    Bind(EVT_PAGE_MODIFIED, &AppFrame::OnPageModified, this);
    Bind(EVT_OPEN_FILE, &AppFrame::OnOpenFileEvent, this);
    Bind(EVT_FILE_RENAMED, &AppFrame::OnFileRenamed, this);
    Bind(EVT_FILE_DELETING, &AppFrame::OnFileDeleting, this);
    Bind(EVT_FILE_DELETED, &AppFrame::OnFileDeleted, this);
    Bind(EVT_FILE_NEW, &AppFrame::OnFileNewEvent, this);
    Bind(wxEVT_CLOSE_WINDOW, &AppFrame::OnCloseWindow, this);
}

void AppFrame::OnSave(wxCommandEvent& event)
{
    if (FilePage* page = GetCurrentFilePage())
        page->QuerySave(false, event.GetId() == wxID_SAVEAS);
}

void AppFrame::OnEncodingCommand(wxCommandEvent& event)
{
    FilePage* page = GetCurrentFilePage();
    if (!page)
        return;
    if (event.GetId() == ID_MENU_REOPEN_ENCODING)
        page->ReopenWithEncoding();
    else
        page->SaveWithEncoding();
}

void AppFrame::OnQuit(wxCommandEvent&)
{
    Close(true);
}

// The editor handles the command itself; ProcessEventLocally keeps the
// event from coming back up to the frame.
void AppFrame::OnEditorCommand(wxCommandEvent& event)
{
    FilePage* page = GetCurrentFilePage();
    if (Edit* editor = page ? page->GetEditor() : nullptr)
        editor->GetEventHandler()->ProcessEventLocally(event);
}

void AppFrame::OnDirPaneCommand(wxCommandEvent& event)
{
    if (m_dirPane)
        m_dirPane->GetEventHandler()->ProcessEventLocally(event);
}

void AppFrame::BuildThemesMenu()
{
    if (!m_themesMenu)
        return;
    while (m_themesMenu->GetMenuItemCount() > 0)
        m_themesMenu->Destroy(m_themesMenu->FindItemByPosition(0));
    const Preferences* preferences = m_context.Prefs();
    if (!preferences)
        return;
    const auto& themes = preferences->Themes();
    for (size_t i = 0; i < themes.size() && i < size_t(kMaxThemeMenuItems); ++i)
        m_themesMenu->AppendCheckItem(ID_MENU_THEME_FIRST + int(i), themes[i].name);
}

void AppFrame::OnChangeTheme(wxCommandEvent& event)
{
    Preferences* preferences = m_context.Prefs();
    ConfigData* config = m_context.Config();
    if (!preferences || !config)
        return;
    const auto& themes = preferences->Themes();
    const int n = event.GetId() - ID_MENU_THEME_FIRST;
    wxCHECK_RET(n >= 0 && n < int(themes.size()), "n >= 0 && n < themes.size()");
    const wxString id = themes[n].id;
    config->StoreThemeId(id.empty() ? wxString("BLACK") : id);
    UpdatePreferences();
}

void AppFrame::OnUpdateChangeTheme(wxUpdateUIEvent& event)
{
    const Preferences* preferences = m_context.Prefs();
    const ConfigData* config = m_context.Config();
    const int n = event.GetId() - ID_MENU_THEME_FIRST;
    if (!preferences || !config || n < 0 || n >= int(preferences->Themes().size()))
        return;
    event.Check(preferences->Themes()[n].id == config->GetThemeId());
}

void AppFrame::OnToggleFolders(wxCommandEvent&)
{
    ShowDirPane(!IsDirPaneShown());
}

void AppFrame::OnUpdateToggleFolders(wxUpdateUIEvent& event)
{
    event.SetText(IsDirPaneShown() ? _("Hide folders pane\tCtrl+P") : _("Show folders pane\tCtrl+P"));
}

void AppFrame::ChangeLanguage()
{
    ConfigData* config = m_context.Config();
    if (!config)
        return;
    const long stored = config->ReadLanguage(-1);
    const long chosen = LanguagePrompt::Ask(nullptr);
    // Cancel changes nothing: no language stored, no restart.
    if (chosen == LanguagePrompt::kCancelled || chosen == stored)
        return;
    config->StoreLanguage(chosen);
    // A cancelled save question keeps the program running; the language is
    // stored and takes effect at the next start.
    if (CanCloseAllPages())
        RequestRestart();
}

std::vector<wxString> AppFrame::GetOpenDocumentPaths() const
{
    std::vector<wxString> paths;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
        const FilePage* page = GetFilePage(int(i));
        if (page && !page->GetEditor()->IsNewDocument())
            paths.push_back(page->GetEditor()->GetFileName());
    }
    return paths;
}

void AppFrame::RequestRestart()
{
    if (m_restartRequest) {
        m_restartRequest();
        return;
    }
    // The folders pane keeps its folders as a normal close would.
    if (m_dirPane)
        if (ConfigData* config = m_context.Config())
            m_dirPane->Save(*config);
    StoreWindowGeometry();
    if (IFrameHost* host = IFrameHost::Get()) {
        const std::vector<wxString> files = GetOpenDocumentPaths();
        Destroy();
        host->ExitAndRestart(files);
    }
}

void AppFrame::OnWebLink(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_CMD_FEEDBACK:
        DesktopLauncher::OpenSitePage(m_context.Config(), "#contacts");
        break;
    case ID_CMD_GCMC_HELP:
        DesktopLauncher::OpenSitePage(m_context.Config(), "/gcmchelp");
        break;
    case ID_CMD_GCODE_HELP:
        DesktopLauncher::OpenSitePage(m_context.Config(), "/gcodehelp");
        break;
    case ID_CMD_EDITOR_HELP:
        DesktopLauncher::OpenSitePage(m_context.Config(), "/editorhelp");
        break;
    default:
        DesktopLauncher::OpenSitePage(m_context.Config(), "");
        break;
    }
}

// From the menu the dialog asks and shows the answer; the check the frame
// queued to itself at start asks silently and shows only a newer version.
// Without an update server nothing is asked: the start-up check does not
// run and the menu command says that none is configured.
void AppFrame::OnCheckUpdates(wxCommandEvent& event)
{
    const bool configured = DesktopLauncher::HasUpdateServer(m_context.Config());
    if (event.GetEventObject() == this) {
        if (configured && !m_updateChecker.IsRunning())
            m_updateChecker.Start();
        return;
    }
    if (!configured) {
        ShowMessageBox(SiteSettings::NoUpdateServerMessage(), _("Checking for update"), wxOK, this);
        return;
    }
    CheckUpdateDlg::Run(this, m_context);
}

void AppFrame::OnUpdateChecked(wxThreadEvent& event)
{
    const UpdateResult result = event.GetPayload<UpdateResult>();
    if (result.newer && result.error == UpdateResult::NONE)
        CheckUpdateDlg::Run(this, m_context, result);
}
