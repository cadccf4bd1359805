/*
 * Builds the folders tree and keeps it in step with the disk. AddPath normalises a folder, skips
 * one already shown at top level, reads it recursively through AppendFolder with folders before
 * files, and watches it when a watcher is set. Watcher events pass from OnWatcherEvent to
 * OnFileSystemEvent, which sends creations, deletions and renames to OnCreated, OnDeleted and
 * OnRenamed. Those handlers find the affected items under each top-level folder through
 * FindItemsByPath, then add, delete or rename them. Each item carries a DirTreeItemData with its
 * full path and a file flag, and every lookup matches on that path alone.
 */
#include "folders/dirtree.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "art/themecolour.h"
#include "commands/commandids.h"
#include "controls/flatscrollbar.h"

namespace {

// Labels are editable and the root is hidden, so the added folders look like roots. There are no
// expand buttons, and wxWANTS_CHARS lets the control receive keys such as Enter itself.
constexpr long kTreeStyle =
    wxTR_EDIT_LABELS | wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT | wxTR_NO_BUTTONS | wxBORDER_NONE | wxWANTS_CHARS;

// Only creations, deletions and renames are watched; changes to file contents alter no name the
// tree shows.
constexpr int kWatchedChanges = wxFSW_EVENT_CREATE | wxFSW_EVENT_DELETE | wxFSW_EVENT_RENAME;

// The children of one folder are split into subfolders and files, each kept in sorted order, so
// that folders can be appended before files.
struct FolderEntries {
    std::vector<wxString> folders;
    std::vector<wxString> files;
};

// Names starting with a dot count as hidden; OnCreated uses this to ignore such entries.
bool IsHiddenName(const wxString& name)
{
    return name.StartsWith(".");
}

// Names in the order a file manager shows them: letters before case, then
// case; the order of the disk's directory itself means nothing here.
bool NameLess(const wxString& a, const wxString& b)
{
    // For example, "apple" sorts before "Banana" because case is ignored first, and "Readme" sorts
    // before "readme" only through the case-sensitive tie-break.
    const int noCase = a.CmpNoCase(b);
    return noCase != 0 ? noCase < 0 : a.Cmp(b) < 0;
}

FolderEntries ReadFolder(const wxString& folder)
{
    FolderEntries entries;
    wxLogNull quiet; // an unreadable folder simply shows no entries
    wxDir dir(folder);
    if (!dir.IsOpened())
        return entries;
    std::vector<wxString> names;
    wxString name;
    // Without wxDIR_HIDDEN in the flags, wxDir skips hidden entries, which matches OnCreated
    // ignoring dot-names.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_FILES); more; more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end(), NameLess);
    for (const wxString& n : names) {
        const wxString path = wxFileName(folder, n).GetFullPath();
        // An entry that is neither a folder nor a regular file, such as a broken link, is dropped
        // from both lists.
        if (wxDirExists(path))
            entries.folders.push_back(path);
        else if (wxFileExists(path))
            entries.files.push_back(path);
    }
    return entries;
}

// The resolved path of a folder, to notice links that lead back up.
std::string RealPath(const wxString& path)
{
    // realpath with a null buffer allocates its result, hence the free below. When it fails, the
    // unresolved path still gives the loop check a key.
    char* resolved = ::realpath(path.fn_str(), nullptr);
    if (!resolved)
        return std::string(path.utf8_str());
    std::string result(resolved);
    std::free(resolved);
    return result;
}

wxString NameOf(const wxString& path)
{
    const wxString name = wxFileName(path).GetFullName();
    // A path without a final name, such as a root, uses the whole path as its label.
    return name.empty() ? path : name;
}

// An absolute folder path without a trailing separator.
wxString NormalFolderPath(const wxString& path)
{
    wxFileName name = wxFileName::DirName(path);
    // Dots, a tilde and relative paths are resolved so the duplicate check in AddPath compares
    // like with like.
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    wxString result = name.GetPath();
    return result.empty() ? wxString(wxFILE_SEP_PATH) : result;
}

// The path of a watcher event as text, without a trailing separator.
wxString EventPath(const wxFileName& name)
{
    wxString path = name.GetFullPath();
    // The length test keeps a lone root separator. A trailing separator would stop the path from
    // matching the stored item paths, which have none.
    while (path.length() > 1 && path.EndsWith(wxFILE_SEP_PATH))
        path.RemoveLast();
    return path;
}

wxString FolderOf(const wxString& path)
{
    return wxFileName(path).GetPath();
}

} // namespace

DirTreeCtrl::DirTreeCtrl(wxWindow* parent, wxWindowID id)
    : wxGenericTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, kTreeStyle)
{
    // The hidden root's data never takes part in a match, because every search starts from the
    // root's children.
    m_root = AddRoot("Root", -1, -1, new DirTreeItemData("Root item", false));
    // Dropped files and folders go through DnDFile to AddPath.
    SetDropTarget(new DnDFile(this));

    Bind(wxEVT_TREE_END_LABEL_EDIT, &DirTreeCtrl::OnEndLabelEdit, this);
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &DirTreeCtrl::OnItemActivated, this);
    Bind(wxEVT_TREE_ITEM_MENU, &DirTreeCtrl::OnItemMenu, this);
    Bind(wxEVT_MENU, &DirTreeCtrl::OnMenuCommand, this, ID_DIR_OPEN, ID_DIR_OPEN_FOLDER);
    Bind(wxEVT_PAINT, &DirTreeCtrl::OnPaint, this);
    Bind(wxEVT_FSWATCHER, &DirTreeCtrl::OnWatcherEvent, this);
    const wxEventTypeTag<wxScrollEvent> scrollTypes[] = {
        wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    // All nine scroll event types share one handler.
    for (const auto& type : scrollTypes)
        Bind(type, &DirTreeCtrl::OnBarScroll, this);

    UpdateThemeColor();
}

DirTreeCtrl::~DirTreeCtrl() = default;

DirTreeItemData* DirTreeCtrl::GetPathData(const wxTreeItemId& item) const
{
    // An invalid id returns null without querying the control.
    return item.IsOk() ? static_cast<DirTreeItemData*>(GetItemData(item)) : nullptr;
}

bool DirTreeCtrl::IsTopLevel(const wxTreeItemId& item) const
{
    // Top level means a direct child of the hidden root, never the root itself.
    return item.IsOk() && item != m_root && GetItemParent(item) == m_root;
}

wxTreeItemId DirTreeCtrl::SelectedItem() const
{
    // The toolkit's tree keeps its current item after everything was
    // unselected.
    const wxTreeItemId item = GetSelection();
    return item.IsOk() && IsSelected(item) ? item : wxTreeItemId();
}

void DirTreeCtrl::AddPath(const wxString& path)
{
    if (wxDirExists(path)) {
        const wxString folder = NormalFolderPath(path);
        // Duplicates are compared after normalising, so "/a/b/" and "/a/./b" both match an
        // existing "/a/b".
        for (const wxString& existing : GetTopLevelFolders())
            if (existing == folder)
                return;
        // A new top-level folder starts with an empty ancestor stack, since it has no parents in
        // the tree.
        std::vector<std::string> ancestors;
        AppendFolder(m_root, folder, ancestors);
        // Without a watcher the watch is added later, when SetWatcher goes over every top-level
        // folder.
        if (m_watcher)
            AddWatch(folder);
    } else if (wxFileExists(path)) {
        SendOpenFile(path);
    }
}

wxTreeItemId DirTreeCtrl::AppendFolder(const wxTreeItemId& parent, const wxString& path,
                                       std::vector<std::string>& ancestors)
{
    const wxTreeItemId item =
        AppendItem(parent, NameOf(path), IMAGE_FOLDER, IMAGE_FOLDER_SELECTED, new DirTreeItemData(path, false));
    SetItemTextColour(item, ThemeColour("window_txt"));

    // A link to a folder above would make the tree endless: it is shown,
    // but not read again.
    const std::string real = RealPath(path);
    // A folder whose resolved path is already on the stack of folders being read closes a loop,
    // such as a link to its own parent; its item stays but is left empty.
    if (std::find(ancestors.begin(), ancestors.end(), real) != ancestors.end())
        return item;
    // The path is pushed only while this folder's own entries are read and popped afterwards. Two
    // sibling links to the same target are therefore both read, and only real cycles are cut.
    ancestors.push_back(real);
    const FolderEntries entries = ReadFolder(path);
    // Subfolders come first, then files, each group in NameLess order.
    for (const wxString& folder : entries.folders)
        AppendFolder(item, folder, ancestors);
    for (const wxString& file : entries.files)
        AppendFile(item, file);
    ancestors.pop_back();
    return item;
}

wxTreeItemId DirTreeCtrl::AppendFile(const wxTreeItemId& parent, const wxString& path)
{
    const wxTreeItemId item =
        AppendItem(parent, NameOf(path), IMAGE_FILE, IMAGE_FILE_SELECTED, new DirTreeItemData(path, true));
    SetItemTextColour(item, ThemeColour("window_txt"));
    return item;
}

wxTreeItemId DirTreeCtrl::FindItemByPath(const wxTreeItemId& parent, const wxString& path) const
{
    wxTreeItemIdValue cookie;
    // The search is depth-first: each child is checked before its subtree, and the first match in
    // tree order wins.
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie)) {
        const DirTreeItemData* data = GetPathData(child);
        if (data && data->m_path == path)
            return child;
        if (ItemHasChildren(child)) {
            const wxTreeItemId found = FindItemByPath(child, path);
            if (found.IsOk())
                return found;
        }
    }
    return wxTreeItemId();
}

std::vector<wxTreeItemId> DirTreeCtrl::FindItemsByPath(const wxString& path) const
{
    std::vector<wxTreeItemId> found;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId top = GetFirstChild(m_root, cookie); top.IsOk(); top = GetNextChild(m_root, cookie)) {
        const DirTreeItemData* data = GetPathData(top);
        if (data && data->m_path == path) {
            // A matching top-level folder is taken as is, and its own descendants are not
            // searched.
            found.push_back(top);
            continue;
        }
        // There is at most one match per top-level folder, so a path reachable under two added
        // folders yields two items.
        const wxTreeItemId below = FindItemByPath(top, path);
        if (below.IsOk())
            found.push_back(below);
    }
    return found;
}

std::vector<wxString> DirTreeCtrl::GetTopLevelFolders() const
{
    std::vector<wxString> folders;
    wxTreeItemIdValue cookie;
    // Items without data are skipped.
    for (wxTreeItemId top = GetFirstChild(m_root, cookie); top.IsOk(); top = GetNextChild(m_root, cookie))
        if (const DirTreeItemData* data = GetPathData(top))
            folders.push_back(data->m_path);
    return folders;
}

void DirTreeCtrl::SetWatcher(wxFileSystemWatcher* watcher)
{
    // Setting the same watcher again adds no duplicate watches. A different watcher gets watches
    // for all current folders, nothing is removed from the previous one, and passing null only
    // clears the pointer.
    if (m_watcher == watcher)
        return;
    m_watcher = watcher;
    if (m_watcher)
        for (const wxString& folder : GetTopLevelFolders())
            AddWatch(folder);
}

void DirTreeCtrl::AddWatch(const wxString& folder)
{
    wxLogNull quiet; // a folder that cannot be watched is still shown
    // AddTree covers the folder and all its subfolders, for the three watched change kinds.
    m_watcher->AddTree(wxFileName::DirName(folder), kWatchedChanges);
}

void DirTreeCtrl::RemoveWatch(const wxString& folder)
{
    wxLogNull quiet;
    m_watcher->RemoveTree(wxFileName::DirName(folder));
}

void DirTreeCtrl::OnWatcherEvent(wxFileSystemWatcherEvent& event)
{
    OnFileSystemEvent(event);
}

void DirTreeCtrl::OnFileSystemEvent(wxFileSystemWatcherEvent& event)
{
    // Any other change type falls to the default branch and changes nothing.
    switch (event.GetChangeType()) {
    case wxFSW_EVENT_CREATE:
        OnCreated(EventPath(event.GetPath()));
        break;
    case wxFSW_EVENT_DELETE:
        OnDeleted(EventPath(event.GetPath()));
        break;
    case wxFSW_EVENT_RENAME:
        OnRenamed(EventPath(event.GetPath()), EventPath(event.GetNewPath()));
        break;
    default:
        break;
    }
}

void DirTreeCtrl::OnCreated(const wxString& path)
{
    // Hidden entries are not listed, so their creation (such as the
    // temporary file of a safe save) adds nothing either.
    if (IsHiddenName(NameOf(path)))
        return;
    // The new entry goes under every shown item of its parent folder. If the parent is shown
    // nowhere, nothing is added.
    for (const wxTreeItemId& folder : FindItemsByPath(FolderOf(path))) {
        const DirTreeItemData* data = GetPathData(folder);
        // File items that share the parent's path are skipped, and so are parents that already
        // list the entry, so a repeated create event adds no duplicate.
        if (!data || data->m_isFile || FindItemByPath(folder, path).IsOk())
            continue;
        // The disk is checked when the event is handled, so an entry already gone by then adds
        // nothing.
        if (wxFileExists(path)) {
            AppendFile(folder, path);
        } else if (wxDirExists(path)) {
            std::vector<std::string> ancestors;
            AppendFolder(folder, path, ancestors);
        }
    }
}

void DirTreeCtrl::OnDeleted(const wxString& path)
{
    for (const wxTreeItemId& item : FindItemsByPath(path))
        Delete(item);
}

void DirTreeCtrl::OnRenamed(const wxString& oldPath, const wxString& newPath)
{
    for (const wxTreeItemId& item : FindItemsByPath(oldPath)) {
        const wxTreeItemId parent = GetItemParent(item);
        // A top-level item has no parent folder to search, so a rename never merges at top level.
        const wxTreeItemId twin = parent != m_root ? FindItemByPath(parent, newPath) : wxTreeItemId();
        // Only a sibling counts as a twin, because FindItemByPath also searches deeper, and a
        // deeper match is a different entry.
        if (twin.IsOk() && GetItemParent(twin) == parent) {
            Delete(item); // moved over an entry the tree already shows
            continue;
        }
        // The label takes the new name, and SetItemPath updates the paths of the item and its
        // whole subtree.
        SetItemText(item, NameOf(newPath));
        SetItemPath(item, oldPath, newPath);
    }
    // Moved in from a place the tree does not show (such as a hidden
    // temporary file): a new entry.
    OnCreated(newPath);
}

void DirTreeCtrl::SetItemPath(const wxTreeItemId& item, const wxString& oldPath, const wxString& newPath)
{
    DirTreeItemData* data = GetPathData(item);
    if (!data)
        return;
    // Example: renaming /p/a to /p/b turns item /p/a into /p/b and its child /p/a/x.nc into
    // /p/b/x.nc. The separator in the prefix test keeps /p/ab from matching /p/a.
    if (data->m_path == oldPath)
        data->m_path = newPath;
    else if (data->m_path.StartsWith(oldPath + wxFILE_SEP_PATH))
        data->m_path = newPath + data->m_path.Mid(oldPath.length());
    // The entries of a renamed folder move with it.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
        SetItemPath(child, oldPath, newPath);
}

int DirTreeCtrl::OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second)
{
    // This compares labels with case, unlike the NameLess order used when folders are read.
    if (m_reverseSort)
        return GetItemText(second).Cmp(GetItemText(first));
    return GetItemText(first).Cmp(GetItemText(second));
}

bool DnDFile::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files)
{
    // Folders become top-level entries, files are sent to be opened and anything else is ignored;
    // the drop is accepted whatever the paths were.
    for (const wxString& file : files)
        m_tree->AddPath(file);
    return true;
}
