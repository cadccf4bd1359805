// The folders tree's commands: opening, new files, renaming, deleting,
// removing a folder from the pane and opening it in the file manager.
#include <wx/app.h>
#include <wx/clntdata.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>

#include "commands/appevents.h"
#include "commands/commandmenus.h"
#include "controls/desktoplauncher.h"
#include "controls/messagebox.h"
#include "folders/dirtree.h"

namespace {

// A label that names one entry of the same folder.
bool IsPlainName(const wxString& name)
{
    // The label becomes the entry's full name through SetFullName in OnEndLabelEdit, so this
    // refuses empty text, "." and "..", any text holding the platform's path separator (which
    // would reach into another folder), and an embedded NUL.
    return !name.empty() && name != "." && name != ".." && name.find(wxFILE_SEP_PATH) == wxString::npos &&
           name.find('\0') == wxString::npos;
}

} // namespace

void DirTreeCtrl::SendOpenFile(const wxString& path)
{
    // The event goes through this control's own handler chain and is handled before the method
    // returns; the path travels as the event's string.
    wxCommandEvent event(EVT_OPEN_FILE, GetId());
    event.SetString(path);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

void DirTreeCtrl::SendRenamed(const wxString& oldPath, const wxString& newPath)
{
    // The new path sits on the stack and the event only points at it. That pointer is good only
    // while ProcessEvent runs, so a handler must copy the new path, not keep the client object.
    wxStringClientData newName(newPath);
    wxCommandEvent event(EVT_FILE_RENAMED, GetId());
    event.SetString(oldPath);
    event.SetClientObject(&newName);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

bool DirTreeCtrl::SendDeleting(const wxString& path)
{
    // A notify event starts out allowed; any handler that calls Veto makes IsAllowed false, and
    // OnFileDelete then keeps the file.
    wxNotifyEvent event(EVT_FILE_DELETING, GetId());
    event.SetString(path);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
    return event.IsAllowed();
}

void DirTreeCtrl::SendDeleted(const wxString& path)
{
    // Sent only after the file is gone from disk and its item is gone from the tree.
    wxCommandEvent event(EVT_FILE_DELETED, GetId());
    event.SetString(path);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

void DirTreeCtrl::SendNewFile(int kind)
{
    // Nothing is queued without a selected item that has path data, or without a top window to
    // receive the event.
    const DirTreeItemData* data = GetPathData(SelectedItem());
    wxWindow* frame = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!data || !frame)
        return;
    // A file selection puts the new document in that file's folder, and a folder selection puts it
    // in the folder itself. For example "/w/a.nc" gives "/w", and "/w/sub" stays "/w/sub".
    const wxString folder = data->m_isFile ? wxFileName(data->m_path).GetPath() : data->m_path;
    FileNewEvent* event = new FileNewEvent(kind, folder);
    event->SetEventObject(this);
    // wxQueueEvent takes the heap event and handles it later in the top window's event loop, not
    // inside this call.
    wxQueueEvent(frame->GetEventHandler(), event);
}

void DirTreeCtrl::OnMenuCommand(wxCommandEvent& event)
{
    // Menu item ids are the same ids DoCommand switches on.
    DoCommand(event.GetId());
}

void DirTreeCtrl::DoCommand(int id)
{
    // Every command acts on the selected item. An item without path data does nothing.
    const wxTreeItemId item = SelectedItem();
    const DirTreeItemData* data = GetPathData(item);
    if (!data)
        return;
    switch (id) {
    case ID_DIR_OPEN:
        // "Open" on a folder is ignored.
        if (data->m_isFile)
            SendOpenFile(data->m_path);
        break;
    case ID_DIR_NEW_GCODE:
        // Kind 1 and kind 2 are the numbers AppFrame::NewFile reads as the G-code and GCMC
        // documents.
        SendNewFile(1);
        break;
    case ID_DIR_NEW_GCMC:
        SendNewFile(2);
        break;
    case ID_DIR_RENAME:
        // This only starts in-place editing; the rename on disk happens in OnEndLabelEdit.
        EditLabel(item);
        break;
    case ID_DIR_DELETE:
        OnFileDelete();
        break;
    case ID_DIR_REMOVE_FOLDER:
        OnFolderRemoveFromPoroject();
        break;
    case ID_DIR_OPEN_FOLDER:
        OnFolderOpen();
        break;
    default:
        break;
    }
}

// Returns a heap menu that the caller deletes, or null for an item without path data. A file gets
// Open, Rename and Delete. A folder gets the two new-file commands, Rename and Open folder, and
// Remove only when it is a top-level folder.
wxMenu* DirTreeCtrl::CreateItemMenu(const wxTreeItemId& item) const
{
    const DirTreeItemData* data = GetPathData(item);
    if (!data)
        return nullptr;
    wxMenu* menu = new wxMenu;
    if (data->m_isFile) {
        for (int id : {ID_DIR_OPEN, ID_DIR_RENAME, ID_DIR_DELETE})
            AppendCommand(menu, id);
        menu->AppendSeparator();
    } else {
        AppendCommand(menu, ID_DIR_NEW_GCODE);
        AppendCommand(menu, ID_DIR_NEW_GCMC);
        menu->Append(ID_DIR_RENAME, _("Rename"));
        AppendCommand(menu, ID_DIR_OPEN_FOLDER);
        if (IsTopLevel(item))
            AppendCommand(menu, ID_DIR_REMOVE_FOLDER);
    }
    return menu;
}

void DirTreeCtrl::OnItemMenu(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!GetPathData(item))
        return;
    // The item is selected first because DoCommand and the handlers it calls read SelectedItem,
    // not the clicked item.
    SelectItem(item);
    wxMenu* menu = CreateItemMenu(item);
    PopupMenu(menu, event.GetPoint());
    // PopupMenu returns once the menu has closed, so the menu made by CreateItemMenu is deleted
    // here.
    delete menu;
}

void DirTreeCtrl::OnItemActivated(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    const DirTreeItemData* data = GetPathData(item);
    if (!data)
        return;
    // Activating a file opens it; activating a folder toggles it between expanded and collapsed.
    if (data->m_isFile)
        SendOpenFile(data->m_path);
    else if (IsExpanded(item))
        Collapse(item);
    else
        Expand(item);
}

void DirTreeCtrl::OnEndLabelEdit(wxTreeEvent& event)
{
    // A cancelled edit leaves both the disk and the label untouched.
    if (event.IsEditCancelled())
        return;
    const wxTreeItemId item = event.GetItem();
    DirTreeItemData* data = GetPathData(item);
    if (!data) {
        // The veto puts the old label back.
        event.Veto();
        return;
    }
    const wxString label = event.GetLabel();
    // An unchanged label is neither renamed nor vetoed.
    if (label == GetItemText(item))
        return;
    const wxString oldPath = data->m_path;
    wxFileName name(oldPath);
    // SetFullName replaces the name and extension and keeps the folder, so "/w/a.nc" with the
    // label "b.gcmc" gives "/w/b.gcmc".
    name.SetFullName(label);
    const wxString newPath = name.GetFullPath();

    // The label names an entry of the same folder, and never one that
    // exists already (a rename must not replace anything).
    bool renamed = false;
    if (IsPlainName(label) && !wxFileName::Exists(newPath, wxFILE_EXISTS_ANY)) {
        wxLogNull quiet; // the failure is reported below
        renamed = wxRenameFile(oldPath, newPath, false);
    }
    if (!renamed) {
        // One message covers a refused label, an existing target and a failed rename. The veto
        // then restores the old label.
        ShowMessageBox(wxString::Format(_("Can not rename %s"), oldPath), _("Renaming file"), wxOK | wxICON_INFORMATION,
                       this);
        event.Veto();
        return;
    }
    // SetItemPath runs before the event is sent, so listeners handling EVT_FILE_RENAMED already
    // find the new path in the tree.
    SetItemPath(item, oldPath, newPath);
    // Watches are held per top-level folder, as OnFolderRemoveFromPoroject also shows. Renaming a
    // top-level folder therefore moves its watch from the old path to the new one.
    if (m_watcher && IsTopLevel(item)) {
        RemoveWatch(oldPath);
        AddWatch(newPath);
    }
    SendRenamed(oldPath, newPath);
}

void DirTreeCtrl::OnFileDelete()
{
    const wxTreeItemId item = SelectedItem();
    const DirTreeItemData* data = GetPathData(item);
    // Only files are deleted; a folder selection does nothing.
    if (!data || !data->m_isFile)
        return;
    const wxString path = data->m_path;
    const int answer = ShowMessageBox(wxString::Format(_("Do you really want to remove file %s"), path),
                                      _("Removing file(s)"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this);
    // With wxNO_DEFAULT the No button is the default, so Enter alone never deletes.
    if (answer != wxYES)
        return;
    // An open document of the file may hold edits: the frame asks about
    // them and may keep the file.
    if (!SendDeleting(path))
        return;
    bool removed;
    {
        wxLogNull quiet; // the failure is reported below
        removed = wxRemoveFile(path);
    }
    if (!removed) {
        ShowMessageBox(wxString::Format(_("Can not remove %s"), path), _("Removing file(s)"), wxOK | wxICON_INFORMATION,
                       this);
        return;
    }
    // The item is removed only after the file is gone; when removal fails, the tree stays as it
    // was.
    Delete(item);
    SendDeleted(path);
}

void DirTreeCtrl::OnFolderRemoveFromPoroject()
{
    const wxTreeItemId item = SelectedItem();
    const DirTreeItemData* data = GetPathData(item);
    // Only a top-level folder can be removed, and only from the pane: nothing on disk is touched.
    if (!data || data->m_isFile || !IsTopLevel(item))
        return;
    // The watch is removed before Delete, while the item's path data can still be read.
    if (m_watcher)
        RemoveWatch(data->m_path);
    Delete(item);
}

void DirTreeCtrl::OnFolderOpen()
{
    const DirTreeItemData* data = GetPathData(SelectedItem());
    if (!data || data->m_isFile)
        return;
    // The folder is handed to the desktop's file manager.
    DesktopLauncher::OpenFolder(data->m_path);
}
