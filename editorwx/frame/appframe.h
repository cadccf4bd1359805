// The main window: a docking manager with the notebook of documents in the
// centre and the folders pane on the left, the menu bar and its commands,
// the recent-files history, drag-and-drop opening, and a file-system
// watcher that reloads the preferences and the macros when their folders
// change.
//
// Pages of the notebook are FilePage documents and the WelcomeWnd page. A
// file page is known by the full path of its document; no two pages share a
// path (compared as exact strings).
//
// Own events handled (appevents.h): EVT_PAGE_MODIFIED retitles the current
// page, EVT_OPEN_FILE opens a file by name (absolute, or looked up next to
// the sender's document, in its "library" subfolder and in the program's
// "library" folder), EVT_FILE_RENAMED and EVT_FILE_DELETED follow the
// folders pane's changes on disk, EVT_FILE_NEW makes a new document.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/fswatcher.h>
#include <wx/timer.h>

#include "help/updatechecker.h"
#include "page/documenthost.h"
#include "page/pageframe.h"

class AppContext;
struct CommandState;
class DirPane;
class FileNewEvent;
class FilePage;
class MacroLibrary;
class WelcomeWnd;

// The document notebook.
class StubNotebook : public wxAuiNotebook {
public:
    using wxAuiNotebook::wxAuiNotebook;

    // The notebook's own pane manager (its tab controls are panes of it).
    wxAuiManager& GetPaneManager() { return m_mgr; }
};

class AppFrame : public wxFrame, public PageFrame, public DocumentHost {
public:
    enum { DEFAULT_WIDTH = 840, DEFAULT_HEIGHT = 650 };
    // Files of this size or more are not opened.
    static constexpr wxULongLong_t MAX_FILE_SIZE = 300000000;

    // context: what the application made at start-up (settings,
    // preferences, paths, parameter store); it outlives the frame.
    // checkUpdates: ask the update server at start (silently; only a newer
    // version is shown).
    AppFrame(const AppContext& context, const wxString& title, bool checkUpdates = true);
    ~AppFrame() override;

    // Opens a file in a new page, or selects its page when it is open (the
    // editor rereads the file when reload is set). False when nothing is
    // shown (the user was told why).
    bool OpenFile(const wxString& path, bool reload) override;
    // A new, never saved document: "unnamed.nc" (kind 1) or "unnamed.gcmc"
    // (kind 2) in folder, numbered "unnamed1.nc", ... while that name is
    // open.
    FilePage* NewFile(int kind, const wxString& folder, bool closeWelcome) override;
    // The index of the file page showing path, or -1.
    int FindPage(const wxString& path) const;
    // PageFrame: the page showing path (made full and normal first).
    FilePage* FindFilePage(const wxString& path) override;
    // PageFrame: closes the page (without a question: it holds nothing) and
    // shows the message, once the page's own handlers are done.
    void DiscardMacroPage(FilePage* page, const wxString& message) override;
    // PageFrame: the tab text is the file's name, "*" after it while the
    // document is modified and writable; the tooltip is the full path.
    void UpdatePageTitle(int index) override;

    // Closes a page after its save question; false when the user kept it.
    bool DoClosePage(int index);
    // "Close all": from the first page on, stopping at the first refusal.
    void CloseAllPages();
    // "Close all but this": the pages before the current one, then the ones
    // after it, stopping at the first refusal.
    void CloseAllButThis();
    // Asks every modified page its save question; false at the first
    // refusal.
    bool CanCloseAllPages();

    // PageFrame: the file goes to the front of the history (an entry naming
    // the same file is dropped), then the menu and the Welcome page follow.
    void AddFileToHisotyList(const wxString& file) override;
    // The "Open recent" submenu shows the history, at most ten entries.
    void AddLastFilesToMenu();
    // Opens recent entry id - ID_CMD_RECENT_FILE_FIRST; when that fails,
    // offers to drop it.
    void OpenLastFile(int id);

    void ShowWelcome();
    void CloseWelcome();
    // Shows the folders pane (when hidden) and adds the folder to it.
    void AddFolderToPane(const wxString& path);

    // Opens a file by name as EVT_OPEN_FILE asks; sender: the editor asking
    // (its document's folder is searched first) or anything else.
    bool OpenByName(const wxString& name, wxObject* sender);
    // The folders a relative name is looked for in, in order.
    std::vector<wxString> SearchFolders(wxObject* sender) const;
    // Dropped paths, in order: files are opened, for anything else the user
    // is asked whether to add it to the folders pane. False when the user
    // cancelled.
    bool DropFiles(const wxArrayString& paths);

    // Rereads the preferences and the theme, then recolours every window.
    void UpdatePreferences();
    // The "Themes" submenu: one check item per theme (at most ten).
    void BuildThemesMenu();
    // The "Language ..." command.
    void ChangeLanguage();

    // Called at every event-loop entry; only the first call starts watching
    // the "preferences" and "macroses" folders (and shares the watcher with
    // the folders pane).
    void StartFileWatcher();
    wxFileSystemWatcher* GetFileWatcher() const { return m_watcher; }
    // A change on disk (delivered by the watcher).
    void OnFileSystemEvent(wxFileSystemWatcherEvent& event);

    // The folders of the open documents' files are watched by a watcher of
    // their own (started with StartFileWatcher); this brings the watches in
    // line with the pages, and is called whenever pages or their files
    // change.
    void WatchDocumentFolders();
    wxFileSystemWatcher* GetDocumentWatcher() const { return m_documentWatcher; }
    // A change in a document's folder: the pages of the files it names are
    // checked a moment later (a save by another program comes as several
    // events), see FilePage::CheckFileOnDisk.
    void OnDocumentFileEvent(wxFileSystemWatcherEvent& event);
    void CheckChangedDocuments();

    // What the command table's enabling rules see now.
    CommandState GetCommandState() const;
    // The menu shown by a right click on tab index.
    wxMenu* CreateTabMenu(int index);

    StubNotebook* GetNotebook() const { return m_notebook; }
    DirPane* GetDirPane() const { return m_dirPane; }
    bool IsDirPaneShown();
    void ShowDirPane(bool show);
    wxAuiManager& GetPaneManager() { return m_mgr; }
    FilePage* GetFilePage(int index) const;
    FilePage* GetCurrentFilePage() const override;
    // DocumentHost: the frame itself.
    wxWindow* HostWindow() override { return this; }
    const AppContext& Context() const override { return m_context; }
    WelcomeWnd* GetWelcome() const;
    // Keeps the window's size, place and maximised state for the next run
    // (on close and before a restart).
    void StoreWindowGeometry();
    // Full paths of the documents open from files (not new ones), in tab
    // order.
    std::vector<wxString> GetOpenDocumentPaths() const;
    wxMenu* GetRecentMenu() const { return m_recentMenu; }
    wxMenu* GetThemesMenu() const { return m_themesMenu; }
    // The macros of the "&Insert" menu.
    MacroLibrary& GetMacroLibrary() const { return *m_macros; }

    // What ends the program for a restart after a language change. By
    // default it stores the folders pane, marks the application for a
    // restart and ends the main loop; tests replace it.
    void SetRestartRequest(std::function<void()> request) { m_restartRequest = std::move(request); }

private:
    void CreateNotebook();
    void CreateDirPane();
    void ApplyNotebookTheme();
    // The remembered size, place and maximised state, or most of the screen
    // at a first start.
    void PlaceOnScreen();

    // Menus and commands, from the command table (appframemenus.cpp).
    void BuildMenuBar();
    wxMenu* BuildMenu(const std::vector<int>& items);
    void SetMenuIcons();
    void BindCommands();
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void RequestRestart();
    void OnSave(wxCommandEvent& event);
    // "&Tools": the transformations of the current G-code page.
    void OnTransform(wxCommandEvent& event);
    void OnEditorCommand(wxCommandEvent& event);
    void OnDirPaneCommand(wxCommandEvent& event);
    void OnChangeTheme(wxCommandEvent& event);
    void OnUpdateChangeTheme(wxUpdateUIEvent& event);
    void OnUpdateToggleFolders(wxUpdateUIEvent& event);
    void OnCheckUpdates(wxCommandEvent& event);
    void OnUpdateChecked(wxThreadEvent& event);

    // Documents (appframefiles.cpp).
    void OnOpenFileDialog(wxCommandEvent& event);
    void OnNewFile(wxCommandEvent& event);
    void OnOpenPreferences(wxCommandEvent& event);
    void OnOpenLastFile(wxCommandEvent& event);
    void OnOpenFileEvent(wxCommandEvent& event);
    void OnFileRenamed(wxCommandEvent& event);
    void OnFileDeleting(wxNotifyEvent& event);
    void OnFileDeleted(wxCommandEvent& event);
    void OnFileNewEvent(FileNewEvent& event);
    void OnPageModified(wxCommandEvent& event);
    void OnEncodingCommand(wxCommandEvent& event);
    void RemoveFromHistory(const wxString& file);

    // Closing (appframeclose.cpp).
    void OnCloseCommand(wxCommandEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);
    void OnTabMenu(wxAuiNotebookEvent& event);
    void OnAddFilePathToPane(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    void ReloadPreferencesSoon();

    const AppContext& m_context;
    wxAuiManager m_mgr;
    StubNotebook* m_notebook = nullptr;
    DirPane* m_dirPane = nullptr;
    wxFileSystemWatcher* m_watcher = nullptr;
    wxMenu* m_recentMenu = nullptr;
    wxMenu* m_themesMenu = nullptr;
    std::unique_ptr<MacroLibrary> m_macros;
    UpdateChecker m_updateChecker{this, m_context};
    std::function<void()> m_restartRequest;
    wxRect m_normalRect; // the window's place when neither maximised nor iconised
    bool m_preferencesReloadPending = false;
    // The documents' watcher, its events and the check that follows them.
    wxEvtHandler m_documentEvents;
    wxFileSystemWatcher* m_documentWatcher = nullptr;
    std::set<wxString> m_documentFolders;
    std::set<wxString> m_changedDocuments;
    bool m_checkAllDocuments = false;
    wxTimer m_documentCheckTimer;
};

// Files dropped on the frame go to AppFrame::DropFiles.
class DropFileOpen : public wxFileDropTarget {
public:
    explicit DropFileOpen(AppFrame* frame) : m_frame(frame) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    AppFrame* m_frame;
};
