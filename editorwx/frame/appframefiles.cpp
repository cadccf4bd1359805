// AppFrame: opening and creating documents, the recent-files history, open
// by name, dropped files and the folders pane's changes on disk.
#include <algorithm>

#include <wx/clntdata.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/wupdlock.h>

#include "commands/appevents.h"
#include "commands/commandids.h"
#include "context/appcontext.h"
#include "controls/messagebox.h"
#include "editor/edit.h"
#include "frame/appframe.h"
#include "page/filepage.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "prefs/jsonfilereader.h"
#include "prefs/preferences.h"
#include "welcome/welcomewnd.h"

namespace {

// The filter the Open dialog was last left on.
const char* const kOpenFilterKey = "/QUORVEL/OpenFilter";

// Every normalisation of the toolkit except the letter case: variables,
// ".", "..", "~", made absolute against the working directory.
wxString NormalisedFullPath(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE |
                   wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT);
    return name.GetFullPath();
}

wxString Join(const wxString& folder, const wxString& name)
{
    if (folder.empty())
        return name;
    return wxFileName(folder, name).GetFullPath();
}

void ShowCannotOpen(const wxString& path, wxWindow* parent)
{
    ShowMessageBox(wxString::Format(_("Can not open file %s!"), path), _("Error opening file"), wxOK, parent);
}

// A menu label shows "&" only when it is doubled.
wxString MenuLabelText(const wxString& text)
{
    wxString label = text;
    label.Replace("&", "&&");
    return label;
}

} // namespace

bool AppFrame::OpenFile(const wxString& path, bool reload)
{
    // The path is normalised once, so the page lookup, the new page and the history entry all use
    // the same string, the one FindPage compares.
    const wxString fullPath = NormalisedFullPath(path);
    const int existing = FindPage(fullPath);
    // A file that is already open is only selected, and reloaded if asked, never opened a second
    // time; its place in the recent-files history does not change.
    if (existing >= 0) {
        m_notebook->SetSelection(existing);
        // (A converted file: its new text is one undo step of the page.)
        if (reload)
            if (FilePage* page = GetFilePage(existing))
                page->ReloadFromDisk(true);
        return true;
    }

    bool shown = false;
    {
        // The locker is released on every return inside this block, including the failing ones.
        wxWindowUpdateLocker freeze(m_notebook);
        const wxFileName name(fullPath);
        // Only a readable regular file: a folder or a file that cannot be
        // read would open as an empty document, and saving it would
        // overwrite what is on disk.
        const wxULongLong size = name.GetSize();
        // A missing or unreadable file gives wxInvalidSize, and a folder fails FileExists, so all
        // of these are reported as files that cannot be opened.
        if (size == wxInvalidSize || !name.FileExists() || !name.IsFileReadable()) {
            ShowCannotOpen(fullPath, this);
            return false;
        }
        // The limit is exclusive: a file of exactly MAX_FILE_SIZE bytes is refused as well.
        if (size >= MAX_FILE_SIZE) {
            ShowMessageBox(wxString::Format(_("File %s is very lage for the editor"), fullPath), _("Message"), wxOK,
                           this);
            return false;
        }
        FilePage* page = nullptr;
        // A FilePage constructor that throws a std::exception is reported like an unreadable file;
        // other exception types are not caught here.
        try {
            page = new FilePage(m_notebook, m_context, 0, fullPath, false);
        } catch (const std::exception&) {
            page = nullptr;
        }
        if (!page) {
            ShowCannotOpen(fullPath, this);
            return false;
        }
        // The new page is selected, so UpdatePageTitle(-1) refreshes the current title; the path
        // joins the history only once the page exists.
        m_notebook->AddPage(page, name.GetFullName(), true);
        UpdatePageTitle(-1);
        AddFileToHisotyList(fullPath);
        shown = true;
    }
    // shown is set only at the end of the block; every failure has already returned false.
    return shown;
}

FilePage* AppFrame::FindFilePage(const wxString& path)
{
    // Normalised exactly as OpenFile does, so a relative path or one with "~" still finds its
    // page.
    const int index = FindPage(NormalisedFullPath(path));
    return index >= 0 ? GetFilePage(index) : nullptr;
}

FilePage* AppFrame::NewFile(int kind, const wxString& folder, bool closeWelcome)
{
    // Kind 2 gives a "gcmc" document; every other kind gives "nc".
    const wxString extension = kind == 2 ? "gcmc" : "nc";
    wxString name = wxString::Format(_("unnamed.%s"), extension);
    wxString path = Join(folder, name);
    // Example: with "unnamed.nc" and "unnamed1.nc" open in the same folder, counter 1 is taken, so
    // counter 2 gives "unnamed2.nc"; the check compares exact path strings.
    for (int counter = 1; FindPage(path) >= 0; ++counter) {
        name = wxString::Format(_("unnamed%d.%s"), counter, extension);
        path = Join(folder, name);
    }

    FilePage* page = nullptr;
    {
        wxWindowUpdateLocker freeze(m_notebook);
        // Unlike OpenFile, nothing on disk is checked and the recent-files history is left alone.
        page = new FilePage(m_notebook, m_context, kind, path, true);
        m_notebook->AddPage(page, name, true);
        UpdatePageTitle(-1);
    }
    if (closeWelcome)
        CloseWelcome();
    return page;
}

void AppFrame::AddFileToHisotyList(const wxString& file)
{
    ConfigData* config = m_context.Config();
    if (!config)
        return;
    std::vector<wxString>& history = config->GetRecentFiles();
    const wxFileName added(file);
    // SameAs compares the two paths after normalising them, so a differently spelled entry for the
    // same file is removed rather than kept twice; only the first match goes.
    for (auto it = history.begin(); it != history.end(); ++it)
        if (wxFileName(*it).SameAs(added)) {
            history.erase(it);
            break;
        }
    // The newest file goes to the front; the list itself is not shortened here, and the menu shows
    // at most kMaxRecentMenuItems entries of it.
    history.insert(history.begin(), file);
    // The menu and the welcome window are refreshed at once from the changed list.
    AddLastFilesToMenu();
    if (WelcomeWnd* welcome = GetWelcome())
        welcome->RefreshRecentFiles(true);
}

void AppFrame::RemoveFromHistory(const wxString& file)
{
    ConfigData* config = m_context.Config();
    if (!config)
        return;
    std::vector<wxString>& history = config->GetRecentFiles();
    const wxFileName removed(file);
    // Matched with SameAs, as when adding, so the entry goes however it is spelled; a file not in
    // the list leaves it unchanged.
    for (auto it = history.begin(); it != history.end(); ++it)
        if (wxFileName(*it).SameAs(removed)) {
            history.erase(it);
            break;
        }
    AddLastFilesToMenu();
    if (WelcomeWnd* welcome = GetWelcome())
        welcome->RefreshRecentFiles(true);
}

// Item j of the submenu has id ID_CMD_RECENT_FILE_FIRST + j and opens
// history entry j; surplus
// items are taken off the end so that this stays true.
void AppFrame::AddLastFilesToMenu()
{
    ConfigData* config = m_context.Config();
    // Nothing happens before BuildMenu has stored the submenu; with no config the list is empty,
    // so every item is removed.
    if (!m_recentMenu)
        return;
    static const std::vector<wxString> none;
    const std::vector<wxString>& history = config ? config->GetRecentFiles() : none;
    const size_t shown = std::min(history.size(), size_t(kMaxRecentMenuItems));
    // Example: with eight items shown and five history entries, the last three items are destroyed
    // and the first five relabelled in place, keeping their ids.
    while (m_recentMenu->GetMenuItemCount() > shown)
        m_recentMenu->Destroy(m_recentMenu->FindItemByPosition(m_recentMenu->GetMenuItemCount() - 1));
    for (size_t j = 0; j < shown; ++j) {
        const wxString label = MenuLabelText(history[j]);
        if (j < m_recentMenu->GetMenuItemCount())
            m_recentMenu->FindItemByPosition(j)->SetItemLabel(label);
        else
            m_recentMenu->Append(ID_CMD_RECENT_FILE_FIRST + int(j), label);
    }
}

void AppFrame::OpenLastFile(int id)
{
    ConfigData* config = m_context.Config();
    if (!config)
        return;
    // Turns the id back into a history index, the reverse of AddLastFilesToMenu; an id outside the
    // current list does nothing.
    const int index = id - ID_CMD_RECENT_FILE_FIRST;
    if (index < 0 || size_t(index) >= config->GetRecentFiles().size())
        return;
    // Copied, because RemoveFromHistory below erases the very entry it came from.
    const wxString file = config->GetRecentFiles()[index];
    // A file renamed or deleted since: said so, and gone from the list. One
    // that is there but cannot be read keeps its entry.
    if (!wxFileName::FileExists(file)) {
        RemoveFromHistory(file);
        ShowMessageBox(wxString::Format(_("The file %s no longer exists (renamed or deleted); it was "
                                          "removed from the recent files."),
                                        file),
                       _("Error opening file"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    OpenFile(file, false);
}

void AppFrame::OnOpenLastFile(wxCommandEvent& event)
{
    OpenLastFile(event.GetId());
}

void AppFrame::OnOpenFileDialog(wxCommandEvent&)
{
    const Preferences* preferences = m_context.Prefs();
    // wxFD_FILE_MUST_EXIST makes the dialog accept only existing files; wxFD_CHANGE_DIR moves the
    // working directory, which is what NormalisedFullPath resolves relative paths against.
    wxFileDialog dialog(
        this, _("Open file"), wxString(), wxString(), preferences ? preferences->OpenDialogFilters() : wxString("*.*"),
        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR, wxDefaultPosition, wxDefaultSize, "filedlg");
    // The G-code filter first, then the one last used.
    ConfigData* config = m_context.Config();
    // When the key is missing, Read leaves filter at the G-code index.
    long filter = preferences ? preferences->OpenDialogFilterIndex(FILETYPE_GCODE) : 0;
    if (config)
        config->Read(kOpenFilterKey, &filter);
    dialog.SetFilterIndex(int(filter));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The filter is stored only after OK; a cancelled dialog keeps the previous one.
    if (config)
        config->Write(kOpenFilterKey, long(dialog.GetFilterIndex()));
    OpenFile(dialog.GetPath(), false);
}

void AppFrame::OnNewFile(wxCommandEvent& event)
{
    // Kind 2 for the GCMC command and 1 for any other; with no folder, the new name is checked
    // against bare names.
    NewFile(event.GetId() == ID_CMD_NEW_GCMC ? 2 : 1, wxString(), false);
}

void AppFrame::OnOpenPreferences(wxCommandEvent&)
{
    // The user's own file: the shipped one may be read-only, and is
    // replaced by the next installation.
    const wxString path = Preferences::EnsureUserConfigPreferencesFile();
    // An empty path means the user's file could not be made, so its expected location is reported
    // instead.
    if (path.empty())
        ShowMessageBox(CanNotOpenFileMessage(Preferences::UserConfigPreferencesPath()), _("Error opening file"),
                       wxOK | wxICON_EXCLAMATION, this);
    else
        OpenFile(path, false);
}

std::vector<wxString> AppFrame::SearchFolders(wxObject* sender) const
{
    std::vector<wxString> folders;
    // Only an Edit sender adds folders of its own; any other sender, or none, gets just the
    // program's library folder.
    if (auto* editor = dynamic_cast<Edit*>(sender)) {
        // A new document that was never saved has no folder of its own.
        const wxString folder = wxFileName(editor->GetFileName()).GetPath();
        if (!folder.empty()) {
            // Folders are searched in the order they are pushed: the document's folder, its
            // "library" subfolder, then the library under the program's base directory.
            folders.push_back(folder);
            folders.push_back(Join(folder, "library"));
        }
    }
    if (const AppPaths* paths = m_context.Paths())
        folders.push_back(Join(paths->GetBaseDir(), "library"));
    return folders;
}

bool AppFrame::OpenByName(const wxString& name, wxObject* sender)
{
    wxString file;
    // An absolute name is used as given, without a check; OpenFile reports it if it cannot be
    // opened.
    if (wxFileName(name).IsAbsolute()) {
        file = name;
    } else {
        const std::vector<wxString> folders = SearchFolders(sender);
        for (const wxString& folder : folders)
            if (wxFileName::FileExists(Join(folder, name))) {
                file = Join(folder, name);
                break;
            }
        if (file.empty()) {
            wxString text = wxString::Format(_("Can not open file %s in catalogs:\n"), name);
            for (const wxString& folder : folders)
                text += folder + "\n";
            ShowMessageBox(text, _("Error opening file"), wxOK, this);
            return false;
        }
    }
    // The welcome window is closed only after a file has really opened.
    if (!OpenFile(file, false))
        return false;
    CloseWelcome();
    return true;
}

void AppFrame::OnOpenFileEvent(wxCommandEvent& event)
{
    OpenByName(event.GetString(), event.GetEventObject());
}

bool AppFrame::DropFiles(const wxArrayString& paths)
{
    for (const wxString& path : paths) {
        // Existing files open one by one; any other path, such as a folder, asks whether to add it
        // to the folders pane, where No skips just that path.
        if (wxFileName::FileExists(path)) {
            OpenFile(path, false);
            continue;
        }
        const int answer =
            ShowMessageBox(wxString::Format(_("File %s is not a regular file of the file system\nWould you like "
                                              "to add it to folders pane?"),
                                            path),
                           _("Message"), wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
        // Cancel stops at once: later paths are not handled and the drop returns false.
        if (answer == wxCANCEL)
            return false;
        if (answer == wxYES)
            AddFolderToPane(path);
    }
    return true;
}

bool DropFileOpen::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files)
{
    return m_frame->DropFiles(files);
}

void AppFrame::OnFileRenamed(wxCommandEvent& event)
{
    // The event's string is the old path and its client data the new one; nothing happens without
    // string data or an open page.
    auto* data = dynamic_cast<wxStringClientData*>(event.GetClientObject());
    const int index = FindPage(event.GetString());
    if (!data || index < 0)
        return;
    // Only the editor's file name and the tab title change; the text stays as it is.
    GetFilePage(index)->GetEditor()->SetFileName(data->GetData());
    UpdatePageTitle(index);
}

// Deleting the file of an open document with unsaved edits: the user saves
// them elsewhere, lets them go, or keeps the file.
void AppFrame::OnFileDeleting(wxNotifyEvent& event)
{
    const wxString path = event.GetString();
    const int index = FindPage(path);
    FilePage* page = GetFilePage(index);
    // A document without unsaved, writable changes lets the deletion go ahead without a question.
    if (!page || !page->GetEditor()->IsModifiedWritable())
        return;
    m_notebook->SetSelection(index);
    const int answer =
        ShowMessageBox(wxString::Format(_("File %s is open and has unsaved changes.\n"
                                          "Save the changes to another file, or close it without saving?"),
                                        wxFileName(path).GetFullName()),
                       _("Removing file(s)"), wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_QUESTION, this,
                       _("Save as..."), _("Close without saving"));
    // Cancel vetoes and keeps the file; wxNO returns without a veto, so the deletion goes ahead
    // and OnFileDeleted removes the page later.
    if (answer == wxCANCEL) {
        event.Veto();
        return;
    }
    // Saved under the same name, the edits would go with the file.
    if (answer == wxYES && (!page->QuerySave(false, true) || page->GetEditor()->GetFileName() == path))
        event.Veto();
}

void AppFrame::OnFileDeleted(wxCommandEvent& event)
{
    const int index = FindPage(event.GetString());
    // The page goes without a save question; the watched folders are updated even when no page
    // matched.
    if (index >= 0)
        m_notebook->DeletePage(index);
    WatchDocumentFolders();
}

void AppFrame::OnFileNewEvent(FileNewEvent& event)
{
    // The welcome window is kept open here, unlike OpenByName.
    FilePage* page = NewFile(event.GetKind(), event.GetFolder(), false);
    // The text is set after the page exists; an empty text leaves the new document blank.
    if (page && !event.GetText().empty())
        page->GetEditor()->SetText(event.GetText());
}

// The page of the editor that sent it (normally the current one).
void AppFrame::OnPageModified(wxCommandEvent& event)
{
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
        FilePage* page = GetFilePage(int(i));
        // The page is found by comparing each editor with the event's object.
        if (page && page->GetEditor() == event.GetEventObject()) {
            UpdatePageTitle(int(i));
            return;
        }
    }
    // When no page owns that editor, the current page's title is refreshed instead.
    UpdatePageTitle(-1);
}
