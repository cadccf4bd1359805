// AppFrame: the menu bar and the commands that are not document handling:
// forwarding to the editor and the folders pane, themes, the interface
// language, web links and the update check.
#include <algorithm>
#include <functional>

#include <wx/artprov.h>
#include <wx/menu.h>

#include "art/artids.h"
#include "commands/appevents.h"
#include "commands/commandmenus.h"
#include "commands/menulayout.h"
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
#include "prefs/filetypeinfo.h"
#include "prefs/preferences.h"
#include "update/sitesettings.h"

namespace {

// The ids whose menu items carry an icon, with the icon's art id.
struct MenuIconEntry {
    int id;
    const char* art;
};
// An id with no item in the menu bar is skipped by SetMenuIcons.
const MenuIconEntry kMenuIcons[] = {
    {ID_CMD_OPEN_FILE, wxART_FILE_OPEN}, {ID_CMD_NEW_GCODE, wxART_NEW},
    {ID_CMD_NEW_GCMC, wxART_NEW},        {wxID_SAVE, ART_SAVE_C},
    {wxID_SAVEAS, ART_SAVE_C},           {ID_CMD_PREFERENCES, ART_PREFERENCES_C},
    {ID_CMD_TRANSFORM, ART_CONVERT_C},
};

} // namespace

void AppFrame::BuildMenuBar()
{
    wxMenuBar* bar = new wxMenuBar;
    // One top-level menu per description; its title is translated from UTF-8 when the bar is
    // built.
    for (const MenuDescription& menu : MenuBarDescription())
        bar->Append(BuildMenu(menu.items), wxGetTranslation(wxString::FromUTF8(menu.title)));
    SetMenuBar(bar);
    // The icons need the items to exist, and the recent-files and themes submenus are filled only
    // after BuildMenu has stored their pointers.
    SetMenuIcons();
    AddLastFilesToMenu();
    BuildThemesMenu();
}

// The items of the command table in the order given; the macro library
// fills its own menu, and the "Open recent" and "Themes" submenus are
// filled later.
wxMenu* AppFrame::BuildMenu(const std::vector<int>& items)
{
    // When the first id targets the macro library, the library builds the whole menu and the other
    // ids of the list are not used.
    if (!items.empty() && FindCommand(items.front())->target == CommandTarget::MACROS)
        return m_macros->CreateMenu();
    wxMenu* menu = new wxMenu;
    for (int id : items) {
        if (id == wxID_SEPARATOR) {
            menu->AppendSeparator();
            continue;
        }
        const Command* command = FindCommand(id);
        // The web links only while a web site is set: none lead nowhere.
        if (command->shownWhen == ShownWhen::WEB_SITE && !DesktopLauncher::HasWebSite(m_context.Config()))
            continue;
        if (command->target != CommandTarget::SUBMENU) {
            AppendCommand(menu, id);
            continue;
        }
        // Submenus are built by the same function, from the item list SubmenuItems gives for that
        // id.
        wxMenu* submenu = BuildMenu(SubmenuItems(id));
        // Both pointers are kept so AddLastFilesToMenu and BuildThemesMenu can refill these
        // submenus later.
        if (id == ID_MENU_RECENT)
            m_recentMenu = submenu;
        else if (id == ID_MENU_THEMES)
            m_themesMenu = submenu;
        menu->Append(id, CommandText(id), submenu);
    }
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
            item->SetBitmap(wxArtProvider::GetBitmap(entry.art, wxART_MENU));
}

// Each command goes where the command table sends it: the frame's own
// handler, the current editor or the folders pane (the macro library binds
// its commands itself); its item is enabled as the table says.
void AppFrame::BindCommands()
{
    using Handler = std::function<void(wxCommandEvent&)>;
    // Each handler is bound to the command's whole range from id to last, so the
    // ID_CMD_RECENT_FILE_FIRST entry serves every recent-file item and ID_MENU_THEME_FIRST every
    // theme item.
    const std::pair<int, Handler> handlers[] = {
        {ID_CMD_OPEN_FILE, [this](wxCommandEvent& event) { OnOpenFileDialog(event); }},
        {ID_CMD_RECENT_FILE_FIRST, [this](wxCommandEvent& event) { OnOpenLastFile(event); }},
        {ID_CMD_NEW_GCODE, [this](wxCommandEvent& event) { OnNewFile(event); }},
        {ID_CMD_NEW_GCMC, [this](wxCommandEvent& event) { OnNewFile(event); }},
        {ID_CMD_TOGGLE_FOLDERS, [this](wxCommandEvent&) { ShowDirPane(!IsDirPaneShown()); }},
        {ID_CMD_WELCOME, [this](wxCommandEvent&) { ShowWelcome(); }},
        {wxID_SAVE, [this](wxCommandEvent& event) { OnSave(event); }},
        {wxID_SAVEAS, [this](wxCommandEvent& event) { OnSave(event); }},
        {ID_MENU_SAVE_ENCODING, [this](wxCommandEvent& event) { OnEncodingCommand(event); }},
        {ID_MENU_REOPEN_ENCODING, [this](wxCommandEvent& event) { OnEncodingCommand(event); }},
        {ID_MENU_CLOSE, [this](wxCommandEvent& event) { OnCloseCommand(event); }},
        {ID_MENU_CLOSE_ALL, [this](wxCommandEvent& event) { OnCloseCommand(event); }},
        {ID_MENU_CLOSE_ALL_BUT_THIS, [this](wxCommandEvent& event) { OnCloseCommand(event); }},
        {ID_MENU_ADD_PATH_TO_PANE, [this](wxCommandEvent& event) { OnAddFilePathToPane(event); }},
        {wxID_EXIT, [this](wxCommandEvent&) { Close(true); }},
        {ID_CMD_TRANSFORM, [this](wxCommandEvent& event) { OnTransform(event); }},
        {ID_CMD_ROTATE, [this](wxCommandEvent& event) { OnTransform(event); }},
        {ID_CMD_EXPRESSION, [this](wxCommandEvent& event) { OnTransform(event); }},
        {ID_CMD_PREFERENCES, [this](wxCommandEvent& event) { OnOpenPreferences(event); }},
        {ID_MENU_THEME_FIRST, [this](wxCommandEvent& event) { OnChangeTheme(event); }},
        {ID_MENU_LANGUAGE, [this](wxCommandEvent&) { ChangeLanguage(); }},
        {ID_MENU_GCMC_COMPILER, [this](wxCommandEvent&) { ChooseGcmcCompiler(this, m_context.Config()); }},
        {ID_CMD_MANUAL, [this](wxCommandEvent&) { UserManual::Open(this, m_context.Paths()); }},
        {ID_CMD_WEBSITE, [this](wxCommandEvent&) { DesktopLauncher::OpenSitePage(m_context.Config(), ""); }},
        {ID_CMD_GCMC_HELP, [this](wxCommandEvent&) { DesktopLauncher::OpenSitePage(m_context.Config(), "/gcmchelp"); }},
        {ID_CMD_GCODE_HELP,
         [this](wxCommandEvent&) { DesktopLauncher::OpenSitePage(m_context.Config(), "/gcodehelp"); }},
        {ID_CMD_FEEDBACK, [this](wxCommandEvent&) { DesktopLauncher::OpenSitePage(m_context.Config(), "#contacts"); }},
        {ID_CMD_EDITOR_HELP,
         [this](wxCommandEvent&) { DesktopLauncher::OpenSitePage(m_context.Config(), "/editorhelp"); }},
        {ID_CMD_CHECK_UPDATES, [this](wxCommandEvent& event) { OnCheckUpdates(event); }},
        {wxID_ABOUT, [this](wxCommandEvent&) { AppAbout::Run(this, m_context); }},
    };
    for (const auto& [id, handler] : handlers) {
        const Command* command = FindCommand(id);
        // An entry whose command is not the frame's is skipped with a debug report instead of
        // being bound.
        wxCHECK2_MSG(command && command->id == id && command->target == CommandTarget::FRAME, continue,
                     "a handler of the frame for a command that is not the frame's");
        Bind(wxEVT_MENU, handler, command->id, command->last);
    }
    // Editor and folders-pane commands go to the forwarding handlers; for each frame command, a
    // debug check confirms that the list above has its handler.
    for (const Command& command : CommandTable()) {
        if (command.target == CommandTarget::EDITOR)
            Bind(wxEVT_MENU, &AppFrame::OnEditorCommand, this, command.id, command.last);
        else if (command.target == CommandTarget::FOLDERS_PANE)
            Bind(wxEVT_MENU, &AppFrame::OnDirPaneCommand, this, command.id, command.last);
        else if (command.target == CommandTarget::FRAME)
            wxASSERT_MSG(std::any_of(std::begin(handlers), std::end(handlers),
                                     [&](const auto& handler) { return handler.first == command.id; }),
                         "a command of the frame without a handler");
        // Only commands whose enabling depends on the state get an update handler; those marked
        // ALWAYS stay enabled.
        if (command.enabledWhen != EnabledWhen::ALWAYS)
            Bind(wxEVT_UPDATE_UI, &AppFrame::OnUpdateCommand, this, command.id, command.last);
    }
    // Theme items are checked against the stored theme, and the folders toggle gets a label that
    // follows the pane.
    Bind(wxEVT_UPDATE_UI, &AppFrame::OnUpdateChangeTheme, this, ID_MENU_THEME_FIRST, ID_MENU_THEME_LAST);
    Bind(wxEVT_UPDATE_UI, &AppFrame::OnUpdateToggleFolders, this, ID_CMD_TOGGLE_FOLDERS);
    Bind(EVT_UPDATE_CHECKED, &AppFrame::OnUpdateChecked, this);

    Bind(EVT_PAGE_MODIFIED, &AppFrame::OnPageModified, this);
    Bind(EVT_OPEN_FILE, &AppFrame::OnOpenFileEvent, this);
    Bind(EVT_FILE_RENAMED, &AppFrame::OnFileRenamed, this);
    Bind(EVT_FILE_DELETING, &AppFrame::OnFileDeleting, this);
    Bind(EVT_FILE_DELETED, &AppFrame::OnFileDeleted, this);
    Bind(EVT_FILE_NEW, &AppFrame::OnFileNewEvent, this);
    // A close goes through OnCloseWindow, including the one the exit command asks for with
    // Close(true).
    Bind(wxEVT_CLOSE_WINDOW, &AppFrame::OnCloseWindow, this);
}

CommandState AppFrame::GetCommandState() const
{
    const FilePage* page = GetCurrentFilePage();
    CommandState state;
    // The state is read from the current page; with no notebook yet the page count is zero.
    state.filePage = page != nullptr;
    state.gcodePage = page && page->GetDocumentKind() == FILETYPE_GCODE;
    state.pages = m_notebook ? m_notebook->GetPageCount() : 0;
    return state;
}

void AppFrame::OnUpdateCommand(wxUpdateUIEvent& event)
{
    if (const Command* command = FindCommand(event.GetId()))
        event.Enable(IsCommandEnabled(*command, GetCommandState()));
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
    // Forwarded the same way as editor commands, and dropped when there is no folders pane.
    if (m_dirPane)
        m_dirPane->GetEventHandler()->ProcessEventLocally(event);
}

void AppFrame::BuildThemesMenu()
{
    if (!m_themesMenu)
        return;
    // All old items go first, so a shorter theme list leaves no stale entries.
    while (m_themesMenu->GetMenuItemCount() > 0)
        m_themesMenu->Destroy(m_themesMenu->FindItemByPosition(0));
    const Preferences* preferences = m_context.Prefs();
    if (!preferences)
        return;
    const auto& themes = preferences->Themes();
    // At most kMaxThemeMenuItems themes are listed; each item's id is ID_MENU_THEME_FIRST plus its
    // index in the theme list.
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
    // Example: the third theme's item has id ID_MENU_THEME_FIRST + 2, so n is 2 and indexes
    // themes[2].
    wxCHECK_RET(n >= 0 && n < int(themes.size()), "n >= 0 && n < themes.size()");
    const wxString id = themes[n].id;
    // A theme with an empty id is stored as "BLACK"; UpdatePreferences then applies the change.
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
    // Only the item whose theme id equals the stored one is checked; an id out of range is left as
    // it is.
    event.Check(preferences->Themes()[n].id == config->GetThemeId());
}

void AppFrame::OnUpdateToggleFolders(wxUpdateUIEvent& event)
{
    // The label switches with the pane's visibility, using the command's "on" text while the pane
    // is shown.
    event.SetText(IsDirPaneShown() ? CommandOnText(ID_CMD_TOGGLE_FOLDERS) : CommandText(ID_CMD_TOGGLE_FOLDERS));
}

void AppFrame::ChangeLanguage()
{
    ConfigData* config = m_context.Config();
    if (!config)
        return;
    // -1 when no language has been stored yet.
    const long stored = config->ReadLanguage(-1);
    const long chosen = LanguagePrompt::Ask(nullptr);
    // Cancel changes nothing: no language stored, no restart.
    if (chosen == LanguagePrompt::kCancelled || chosen == stored)
        return;
    // Stored before the save questions, so it survives even if they are cancelled.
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
        // New documents are left out, as they have no file on disk to reopen.
        if (page && !page->GetEditor()->IsNewDocument())
            paths.push_back(page->GetEditor()->GetFileName());
    }
    return paths;
}

void AppFrame::RequestRestart()
{
    // A restart handler, when set, replaces every step below.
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
        // The paths are collected before Destroy, while the pages still exist; without a host the
        // settings are saved and the frame stays open.
        const std::vector<wxString> files = GetOpenDocumentPaths();
        Destroy();
        host->ExitAndRestart(files);
    }
}

// From the menu the dialog asks and shows the answer; the check the frame
// queued to itself at start asks silently and shows only a newer version.
// Without an update server nothing is asked: the start-up check does not
// run and the menu command says that none is configured.
void AppFrame::OnCheckUpdates(wxCommandEvent& event)
{
    const bool configured = DesktopLauncher::HasUpdateServer(m_context.Config());
    // The frame itself sent the start-up request; a second one while the checker is still running
    // is ignored, and its result comes back later as EVT_UPDATE_CHECKED.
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
    // A failed check or one finding nothing newer shows nothing; only a newer version opens the
    // dialog, with that result.
    if (result.newer && result.error == UpdateResult::NONE)
        CheckUpdateDlg::Run(this, m_context, result);
}
