// AppFrame: construction, the pages of the notebook, the theme and the
// file-system watcher.
#include "frame/appframe.h"
#include "frame/framehost.h"

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/fswatcher.h>
#include <wx/menu.h>
#include <wx/wupdlock.h>

#include "art/appresources.h"
#include "art/editortabart.h"
#include "art/exartprovider.h"
#include "art/themartprovider.h"
#include "art/themecolour.h"
#include "commands/commandids.h"
#include "context/appcontext.h"
#include "controls/panelayout.h"
#include "editor/edit.h"
#include "folders/dirpane.h"
#include "folders/dirtree.h"
#include "macros/macrolibrary.h"
#include "page/filepage.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "prefs/preferences.h"
#include "prefs/windowgeometry.h"
#include "welcome/welcomewnd.h"

namespace {

// Tabs along the top that can be split, moved and dragged to another notebook, with scroll
// buttons, a close button on the active tab, middle-click closing and no border.
constexpr long kNotebookStyle = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_EXTERNAL_MOVE |
                                wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_MIDDLE_CLICK_CLOSE |
                                wxNO_BORDER;
// Best width in pixels of the folders pane; its minimum is 120.
constexpr int kDirPaneWidth = 230;

// The form in which the watcher reports the folder of a changed entry.
wxString WatchedFolderPath(const wxString& folder)
{
    // DirName reads the text as a folder and GetPath drops the trailing separator, so "/p/prefs"
    // and "/p/prefs/" both give "/p/prefs". That is the form GetPath takes on an event's path.
    return wxFileName::DirName(folder).GetPath();
}

} // namespace

AppFrame::AppFrame(const AppContext& context, const wxString& title, bool checkUpdates)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(DEFAULT_WIDTH, DEFAULT_HEIGHT), wxDEFAULT_FRAME_STYLE,
              "frame"),
      m_context(context)
{
    // The manager is attached to the frame before its art and panes are set.
    m_mgr.SetManagedWindow(this);
    LayOutPanesWithoutForcedPaint(m_mgr);
    m_mgr.SetArtProvider(ThemArtProvider::Rebuild());
    ExArtProvider::Install();

    SetIcons(AppIconBundle());
    SetTitle(title);
    m_macros = std::make_unique<MacroLibrary>(*this);
    // The library is loaded before BuildMenuBar, because the "&Insert" menu lists its macros.
    m_macros->Load();
    BuildMenuBar();
    BindCommands();

    CreateNotebook();
    CreateDirPane();
    // One Update lays out the notebook and the folders pane together, after both are added.
    m_mgr.Update();
    PlaceOnScreen();

    ShowWelcome();
    // The frame takes ownership of the drop target.
    SetDropTarget(new DropFileOpen(this));

    if (checkUpdates) {
        // The silent check at start: the command comes from the frame itself.
        wxCommandEvent* check = new wxCommandEvent(wxEVT_MENU, ID_CMD_CHECK_UPDATES);
        check->SetEventObject(this);
        // The event is queued, so the check runs once the event loop starts, after construction
        // has finished.
        wxQueueEvent(this, check);
    }
}

void AppFrame::PlaceOnScreen()
{
    const int display = wxDisplay::GetFromWindow(this);
    // The display that holds the window, or display 0 when none does. The client area leaves out
    // space the desktop reserves.
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0 : unsigned(display)).GetClientArea();
    const ScreenArea screen{area.x, area.y, area.width, area.height};
    ConfigData* config = m_context.Config();
    // Stored geometry is used only when there is a config, and FitOnScreen moves it onto this
    // display's area.
    const std::optional<WindowGeometry> stored = config ? ReadWindowGeometry(*config) : std::nullopt;
    const WindowGeometry geometry = stored ? FitOnScreen(*stored, screen) : FirstStartGeometry(screen);
    // m_normalRect gets the geometry even when the window is about to be maximised, so there is
    // always a normal size to store.
    m_normalRect = wxRect(geometry.x, geometry.y, geometry.width, geometry.height);
    SetSize(m_normalRect);
    if (geometry.maximised)
        Maximize();
    // The size and place to come back to from a maximised window.
    const auto track = [this] {
        // Only a shown window in its normal state updates the rectangle, so maximising or
        // iconising keeps the last normal one.
        if (IsShown() && !IsMaximized() && !IsIconized())
            m_normalRect = GetRect();
    };
    // The pane manager has laid the window out already: the frame's own
    // size handler would lay it out once more, with the same sizes, and
    // the notebook's tab bar would paint the window again meanwhile.
    Bind(wxEVT_SIZE, [track](wxSizeEvent&) { track(); });
    Bind(wxEVT_MOVE, [track](wxMoveEvent& event) {
        // The move event goes on to the default handling.
        event.Skip();
        track();
    });
}

void AppFrame::StoreWindowGeometry()
{
    // Without a config nothing is stored.
    if (ConfigData* config = m_context.Config())
        WriteWindowGeometry(*config,
                            {m_normalRect.x, m_normalRect.y, m_normalRect.width, m_normalRect.height, IsMaximized()});
}

AppFrame::~AppFrame()
{
    m_updateChecker.Cancel();
    // The tree's pointer is cleared before the shared watcher is deleted, so the tree never keeps
    // a deleted watcher.
    if (m_dirPane && m_dirPane->GetTree())
        m_dirPane->GetTree()->SetWatcher(nullptr);
    delete m_watcher;
    m_watcher = nullptr;
    // The timer is stopped before the documents' watcher goes, since both deliver to
    // m_documentEvents.
    m_documentCheckTimer.Stop();
    delete m_documentWatcher;
    m_documentWatcher = nullptr;
    // UnInit detaches the manager from the frame while the frame still exists.
    m_mgr.UnInit();
    if (IFrameHost* host = IFrameHost::Get())
        host->ForgetMainFrame(this);
}

void AppFrame::CreateNotebook()
{
    m_notebook = new StubNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, kNotebookStyle);
    // The notebook's own pane manager gets the same layout behaviour as the frame's manager.
    LayOutPanesWithoutForcedPaint(m_notebook->GetPaneManager());
    ApplyNotebookTheme();
    // As the centre pane, the notebook fills whatever the folders pane leaves.
    m_mgr.AddPane(m_notebook, wxAuiPaneInfo().Name("notebook_content").CenterPane().PaneBorder(false));

    m_notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &AppFrame::OnPageClose, this);
    m_notebook->Bind(wxEVT_AUINOTEBOOK_TAB_RIGHT_UP, &AppFrame::OnTabMenu, this);
    // After the close is skipped on, the watched folders follow the pages that remain.
    m_notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, [this](wxAuiNotebookEvent& event) {
        event.Skip();
        WatchDocumentFolders();
    });
}

void AppFrame::ApplyNotebookTheme()
{
    m_notebook->SetBackgroundColour(ThemeColour("window"));
    // The notebook deletes the art it had; each call gives it a new one.
    m_notebook->GetPaneManager().SetArtProvider(new ThemArtProvider);
    m_notebook->SetArtProvider(new EditorTabArt);
    m_notebook->Refresh();
}

void AppFrame::CreateDirPane()
{
    m_dirPane = new DirPane(this);
    m_mgr.AddPane(m_dirPane, wxAuiPaneInfo()
                                 .Name("Folders")
                                 .Caption(_("Folders"))
                                 .Left()
                                 .Layer(1)
                                 .Position(1)
                                 .CloseButton(false)
                                 .MaximizeButton(false)
                                 .CaptionVisible(false)
                                 .BestSize(kDirPaneWidth, -1)
                                 .MinSize(120, -1));
    ConfigData* config = m_context.Config();
    // Load returns whether the pane was visible; without a config the pane is shown.
    const bool visible = config ? m_dirPane->Load(*config) : true;
    m_mgr.GetPane(m_dirPane).Show(visible);
}

bool AppFrame::IsDirPaneShown()
{
    return m_dirPane && m_mgr.GetPane(m_dirPane).IsShown();
}

void AppFrame::ShowDirPane(bool show)
{
    if (!m_dirPane)
        return;
    m_mgr.GetPane(m_dirPane).Show(show);
    // Showing or hiding a pane takes effect only after Update.
    m_mgr.Update();
}

FilePage* AppFrame::GetFilePage(int index) const
{
    // Out-of-range indexes, including the -1 GetSelection gives for an empty notebook, return
    // null, and so does the Welcome page through the cast.
    if (index < 0 || size_t(index) >= m_notebook->GetPageCount())
        return nullptr;
    return dynamic_cast<FilePage*>(m_notebook->GetPage(index));
}

FilePage* AppFrame::GetCurrentFilePage() const
{
    return GetFilePage(m_notebook->GetSelection());
}

WelcomeWnd* AppFrame::GetWelcome() const
{
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (auto* welcome = dynamic_cast<WelcomeWnd*>(m_notebook->GetPage(i)))
            return welcome;
    return nullptr;
}

int AppFrame::FindPage(const wxString& path) const
{
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
        FilePage* page = GetFilePage(int(i));
        // Paths are compared as exact strings: "/a/b.nc" and "/a/./b.nc" name different pages.
        if (page && page->GetEditor() && page->GetEditor()->GetFileName() == path)
            return int(i);
    }
    return -1;
}

void AppFrame::UpdatePageTitle(int index)
{
    // -1 stands for the current page.
    if (index == -1)
        index = m_notebook->GetSelection();
    FilePage* page = GetFilePage(index);
    if (!page || !page->GetEditor())
        return;
    Edit* editor = page->GetEditor();
    wxString text = wxFileName(editor->GetFileName()).GetFullName();
    if (editor->IsModifiedWritable())
        text += "*";
    m_notebook->SetPageText(index, text);
    m_notebook->SetPageToolTip(index, editor->GetFileName());
    // A page's file may have changed its name or come to disk.
    WatchDocumentFolders();
}

void AppFrame::ShowWelcome()
{
    // The locker freezes the notebook until the method returns, so selecting or inserting paints
    // once.
    wxWindowUpdateLocker freeze(m_notebook);
    // An existing Welcome page is reused, so there is never a second one.
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (dynamic_cast<WelcomeWnd*>(m_notebook->GetPage(i))) {
            m_notebook->SetSelection(i);
            m_notebook->GetPage(i)->SetFocus();
            return;
        }
    WelcomeWnd* welcome = new WelcomeWnd(m_notebook, m_context);
    // Inserted first and selected.
    m_notebook->InsertPage(0, welcome, _("Welcome"), true);
    m_notebook->SetPageToolTip(0, _("Welcome screen"));
    // The keys go to the frame's shortcuts from the first start on.
    welcome->SetFocus();
}

void AppFrame::CloseWelcome()
{
    wxWindowUpdateLocker freeze(m_notebook);
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (dynamic_cast<WelcomeWnd*>(m_notebook->GetPage(i))) {
            // Only the first Welcome page found is deleted, and DeletePage destroys its window.
            m_notebook->DeletePage(i);
            return;
        }
}

void AppFrame::AddFolderToPane(const wxString& path)
{
    if (!m_dirPane)
        return;
    if (!IsDirPaneShown())
        ShowDirPane(true);
    m_dirPane->GetTree()->AddPath(path);
}

void AppFrame::UpdatePreferences()
{
    Preferences* preferences = m_context.Prefs();
    ConfigData* config = m_context.Config();
    // Without a config the theme id is "BLACK".
    if (preferences)
        preferences->SetTheme(config ? config->GetThemeId() : wxString("BLACK"));
    // Icons asked for from now on are painted in the new colours.
    ExArtProvider::ForgetCachedBitmaps();

    // The whole frame stays frozen while every window is recoloured.
    wxWindowUpdateLocker freeze(this);
    ApplyNotebookTheme();
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (FilePage* page = GetFilePage(int(i)))
            page->UpdateThemeColor();
    if (m_dirPane)
        m_dirPane->UpdateThemeColor();
    if (WelcomeWnd* welcome = GetWelcome())
        welcome->UpdateThemeColor();
    // The frame's dock art rereads its colours.
    if (wxAuiDockArt* art = m_mgr.GetArtProvider())
        art->UpdateColoursFromSystem();
    // The menu icons are set again and the theme menu rebuilt, so icons use the new colours and
    // the check moves to the current theme.
    SetMenuIcons();
    BuildThemesMenu();

    if (wxWindow* current = m_notebook->GetCurrentPage())
        current->Refresh();
    Refresh(true);
    Layout();
    // The final Update lays the panes out with their new art.
    m_mgr.Update();
}

void AppFrame::StartFileWatcher()
{
    // Only the first call does anything; later calls return at once.
    if (m_watcher)
        return;
    m_watcher = new wxFileSystemWatcher;
    // This watcher's events go to the frame, to OnFileSystemEvent.
    m_watcher->SetOwner(this);
    Bind(wxEVT_FSWATCHER, &AppFrame::OnFileSystemEvent, this);

    // Reading the files (as a reload does) must not look like a change.
    constexpr int changes = wxFSW_EVENT_ALL & ~wxFSW_EVENT_ACCESS;
    if (const AppPaths* paths = m_context.Paths()) {
        wxLogNull quiet; // a missing folder is simply not watched
        // Both folders are watched with all the folders below them, when they exist.
        for (const wxString& folder : {paths->GetPreferencesPath(), paths->GetMacrosPath()})
            if (wxFileName::DirExists(folder))
                m_watcher->AddTree(wxFileName::DirName(folder), changes);
        // The user's own preferences file lives in the configuration folder.
        const wxString config = AppPaths::GetUserConfigDir();
        // The config folder is created when missing, with its parents, and watched on its own
        // level only when Mkdir succeeds.
        if (wxFileName::Mkdir(config, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
            m_watcher->Add(wxFileName::DirName(config), changes);
    }
    // The folders pane shares this watcher unless it already has one.
    if (m_dirPane && !m_dirPane->GetTree()->GetWatcher())
        m_dirPane->GetTree()->SetWatcher(m_watcher);

    m_documentWatcher = new wxFileSystemWatcher;
    // The documents' watcher and its timer deliver to a separate handler, so their events never
    // reach the frame's OnFileSystemEvent.
    m_documentWatcher->SetOwner(&m_documentEvents);
    m_documentEvents.Bind(wxEVT_FSWATCHER, &AppFrame::OnDocumentFileEvent, this);
    m_documentCheckTimer.SetOwner(&m_documentEvents);
    m_documentEvents.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CheckChangedDocuments(); });
    // The first sync of the watched folders with the pages already open.
    WatchDocumentFolders();
}

void AppFrame::OnFileSystemEvent(wxFileSystemWatcherEvent& event)
{
    const int change = event.GetChangeType();
    // Only creating, deleting, renaming or modifying an entry can trigger a reload; other change
    // types still go on to the folders tree.
    const bool contentChange =
        change & (wxFSW_EVENT_CREATE | wxFSW_EVENT_DELETE | wxFSW_EVENT_RENAME | wxFSW_EVENT_MODIFY);
    if (const AppPaths* paths = m_context.Paths(); paths && contentChange) {
        const wxString folder = event.GetPath().GetPath();
        // Only entries directly in the preferences folder count, or a rename whose new path lands
        // there.
        if (folder == WatchedFolderPath(paths->GetPreferencesPath()) ||
            (change == wxFSW_EVENT_RENAME &&
             event.GetNewPath().GetPath() == WatchedFolderPath(paths->GetPreferencesPath())))
            ReloadPreferencesSoon();
        else if (event.GetPath().GetFullPath() == Preferences::UserConfigPreferencesPath() ||
                 event.GetNewPath().GetFullPath() == Preferences::UserConfigPreferencesPath())
            ReloadPreferencesSoon();
        // A change in the macros folder (or below it) reads the library again.
        const wxString macros = WatchedFolderPath(paths->GetMacrosPath());
        // Both the old and the new path are checked; an empty path is skipped.
        for (const wxFileName& changed : {event.GetPath(), event.GetNewPath()}) {
            const wxString path = changed.GetFullPath();
            // The separator keeps look-alike names out: with macros at "/m", "/m/sub/x" matches
            // and "/mx" does not.
            if (!path.empty() && (path == macros || path.StartsWith(macros + "/")))
                m_macros->ReloadSoon();
        }
    }
    // The tree gets every event, whether or not a reload was started.
    if (m_dirPane)
        m_dirPane->GetTree()->OnFileSystemEvent(event);
}

// Saving one file gives several events in a row; the preferences are read
// and the windows recoloured once for them.
void AppFrame::ReloadPreferencesSoon()
{
    // While a reload is pending, further events add nothing, so a burst of events gives one
    // reload.
    if (m_preferencesReloadPending)
        return;
    m_preferencesReloadPending = true;
    CallAfter([this] {
        // The flag is cleared before the reload, so a change made during UpdatePreferences
        // schedules another one.
        m_preferencesReloadPending = false;
        UpdatePreferences();
    });
}
