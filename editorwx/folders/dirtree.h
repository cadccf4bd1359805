// The folders pane's tree: the folders the user added, with their subfolders
// and files, kept in step with the disk through the frame's file-system
// watcher. Opening, new files, renaming and deleting are reported to the
// main frame through its own events (appevents.h):
//   EVT_OPEN_FILE    string = the file's full path (sent through the tree's
//                    event handler, so it travels up to the frame)
//   EVT_FILE_RENAMED string = old full path, client object = a
//                    wxStringClientData with the new one (valid only while
//                    the event is handled)
//   EVT_FILE_DELETED string = the full path
//   FileNewEvent     kind 1 or 2 and the folder, queued to the main frame
#pragma once

#include <string>
#include <vector>

#include <wx/dnd.h>
#include <wx/fswatcher.h>
#include <wx/treectrl.h>
// The generic control needs the common declarations above first.
#include <wx/generic/treectlg.h>

class FlatScrollBar;

// The data of each item.
class DirTreeItemData : public wxTreeItemData {
public:
    DirTreeItemData(const wxString& path, bool isFile) : m_path(path), m_isFile(isFile) {}

    wxString m_path;
    bool m_isFile;
};

class DirTreeCtrl : public wxGenericTreeCtrl {
public:
    // Images of the items.
    enum { IMAGE_FILE = 0, IMAGE_FILE_SELECTED = 1, IMAGE_FOLDER = 2, IMAGE_FOLDER_SELECTED = 3 };

    DirTreeCtrl(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~DirTreeCtrl() override;

    // A folder: added as a top-level folder unless one with the same path is
    // there, and watched when the tree has a watcher. A regular file: the
    // frame is asked to open it. Anything else is ignored.
    void AddPath(const wxString& path);

    // Depth-first search below parent for the item whose path is path.
    wxTreeItemId FindItemByPath(const wxTreeItemId& parent, const wxString& path) const;
    // Every item with this path: a top-level folder itself or the first
    // match below it, for each top-level folder.
    std::vector<wxTreeItemId> FindItemsByPath(const wxString& path) const;
    // The paths of the top-level folders, in tree order.
    std::vector<wxString> GetTopLevelFolders() const;
    bool IsTopLevel(const wxTreeItemId& item) const;
    // The selected item, or an invalid id when none is selected.
    wxTreeItemId SelectedItem() const;
    DirTreeItemData* GetPathData(const wxTreeItemId& item) const;

    // The watcher shared with the frame (not owned). The first time one is
    // set, every top-level folder gets a watch.
    void SetWatcher(wxFileSystemWatcher* watcher);
    wxFileSystemWatcher* GetWatcher() const { return m_watcher; }
    // A change on disk, delivered by the frame (or by a watcher owned by
    // this tree): creations add items, deletions remove them, renames
    // rename them.
    void OnFileSystemEvent(wxFileSystemWatcherEvent& event);

    // The themed scroll bars that stand in for the native ones (owned by
    // the parent); either may be null.
    void SetScrollBars(FlatScrollBar* vertical, FlatScrollBar* horizontal);
    FlatScrollBar* GetScrollBar(int orient) const;

    // Theme colours, icons and the selection look.
    void UpdateThemeColor();
    const wxColour& GetSelectedTextColour() const { return m_selectedText; }

    // The commands of the context menu (ID_DIR_ commands of commandids.h) on the
    // selected item; the pane passes the frame's forwarded commands here.
    void DoCommand(int id);
    void OnFileDelete();
    void OnFolderRemoveFromPoroject();
    void OnFolderOpen();

    // The context menu of an item, as popped up by OnItemMenu.
    wxMenu* CreateItemMenu(const wxTreeItemId& item) const;

    // Reverses the comparison used when children are sorted.
    void SetReverseSort(bool reverse) { m_reverseSort = reverse; }
    int OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second) override;

    // The scroll bars follow every change of the scroll position.
    void SetScrollbar(int orient, int pos, int thumb, int range, bool refresh = true) override;
    void SetScrollPos(int orient, int pos, bool refresh = true) override;
    bool CanScroll(int orient) const override;
    void OnInternalIdle() override;

private:
    wxTreeItemId AppendFolder(const wxTreeItemId& parent, const wxString& path, std::vector<std::string>& ancestors);
    wxTreeItemId AppendFile(const wxTreeItemId& parent, const wxString& path);
    void AddWatch(const wxString& folder);
    void RemoveWatch(const wxString& folder);
    void SetItemPath(const wxTreeItemId& item, const wxString& oldPath, const wxString& newPath);
    void OnCreated(const wxString& path);
    void OnDeleted(const wxString& path);
    void OnRenamed(const wxString& oldPath, const wxString& newPath);

    void SendOpenFile(const wxString& path);
    void SendRenamed(const wxString& oldPath, const wxString& newPath);
    // False when a handler (the frame) keeps the file.
    bool SendDeleting(const wxString& path);
    void SendDeleted(const wxString& path);
    void SendNewFile(int kind);

    void LoadIcons();
    void SyncScrollBars();
    void RepaintSelectedLabels();

    void OnEndLabelEdit(wxTreeEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnItemMenu(wxTreeEvent& event);
    void OnMenuCommand(wxCommandEvent& event);
    void OnBarScroll(wxScrollEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnWatcherEvent(wxFileSystemWatcherEvent& event);

    wxTreeItemId m_root;
    bool m_reverseSort = false;
    wxFileSystemWatcher* m_watcher = nullptr;
    FlatScrollBar* m_vertical = nullptr;
    FlatScrollBar* m_horizontal = nullptr;
    wxColour m_selectedText;
    wxBrush m_selectionBrush;
};

// Files dropped on the tree: AddPath for each, in order; always accepted.
class DnDFile : public wxFileDropTarget {
public:
    explicit DnDFile(DirTreeCtrl* tree) : m_tree(tree) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    DirTreeCtrl* m_tree;
};
