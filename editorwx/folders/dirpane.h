// The folders pane docked at the left of the main frame: a header with the
// caption "Folders" and a close button, the folders tree with its themed
// scroll bars, and the "Add folders" button.
//
// Sends to the main frame: menu command ID_CMD_TOGGLE_FOLDERS (hide the
// pane) from the close button; the tree's events (dirtree.h). Receives from
// the frame the forwarded ID_DIR_ commands, which act on the tree's
// selection.
#pragma once

#include <wx/panel.h>

class ConfigData;
class DirTreeCtrl;
class FlatButton;
class FlatScrollBar;
class wxStaticText;

class DirPane : public wxPanel {
public:
    enum { ID_ADD_FOLDERS = 100 };

    explicit DirPane(wxWindow* parent, wxWindowID id = wxID_ANY);

    DirTreeCtrl* GetTree() const { return m_tree; }

    // Restores the top-level folders from "/DIRPANE/PATHS" (missing ones are
    // skipped) and returns the stored visibility "/DIRPANE" "DirVisible"
    // (true when not stored), for the frame to show or hide the pane.
    bool Load(ConfigData& config);
    // Stores whether the pane is shown and its top-level folders in order.
    void Save(ConfigData& config) const;

    void UpdateThemeColor();

private:
    void OnAddFolders(wxCommandEvent& event);
    void OnTreeCommand(wxCommandEvent& event);

    wxStaticText* m_caption = nullptr;
    FlatButton* m_close = nullptr;
    FlatButton* m_add = nullptr;
    DirTreeCtrl* m_tree = nullptr;
    FlatScrollBar* m_vertical = nullptr;
    FlatScrollBar* m_horizontal = nullptr;
};
