/*
 * Builds the folders pane and ties its controls together. The header holds a caption and a close
 * button, the DirTreeCtrl sits in a two-by-two grid with its two FlatScrollBars, and an "Add
 * folders" button is placed below. The add button opens a directory dialog and hands the chosen
 * path to the tree. The ID_DIR_OPEN to ID_DIR_OPEN_FOLDER menu commands are passed straight to the
 * tree's DoCommand. UpdateThemeColor recolours the panel, its children, both buttons and the tree,
 * and Load and Save keep the visibility flag in the pane's config group and the top-level folder
 * list in a group of its own.
 */
#include "folders/dirpane.h"

#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "art/artids.h"
#include "art/themecolour.h"
#include "commands/commandids.h"
#include "context/appcontext.h"
#include "controls/flatbutton.h"
#include "controls/flatscrollbar.h"
#include "folders/dirtree.h"
#include "prefs/configdata.h"
#include "prefs/configkeys.h"
#include "prefs/configpathguard.h"

DirPane::DirPane(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE)
{
    m_caption = new wxStaticText(this, wxID_ANY, _("Folders"));
    m_caption->SetFont(wxFontInfo(10));
    m_close = new FlatButton(this, wxID_ANY, wxString(), FlatButton::NO_BACKGROUND, ART_CLOSE_C);
    // The close button carries the frame's toggle command in m_commandId; no button handler for it
    // is bound in this pane.
    m_close->m_commandId = ID_CMD_TOGGLE_FOLDERS;

    m_tree = new DirTreeCtrl(this);
    m_vertical = new FlatScrollBar(this, m_tree, 0);
    m_horizontal = new FlatScrollBar(this, m_tree, 1);
    // Both bars start hidden and are then handed to the tree, which drives them from its own
    // scrolling.
    m_vertical->Hide();
    m_horizontal->Hide();
    m_tree->SetScrollBars(m_vertical, m_horizontal);

    m_add = new FlatButton(this, ID_ADD_FOLDERS, _("Add folders"), FlatButton::ICON_RIGHT, ART_ADD_C);

    wxBoxSizer* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(m_caption, 1, wxALIGN_CENTER_VERTICAL);
    header->Add(m_close, 0, wxALIGN_CENTER_VERTICAL);

    // The grid has two columns and two rows: the tree and the vertical bar on top, the horizontal
    // bar and an empty corner spacer below. Only column 0 and row 0 grow, so the bars keep their
    // thickness while the tree takes the rest of the space.
    wxFlexGridSizer* treeArea = new wxFlexGridSizer(2, 2, 0, 0);
    treeArea->AddGrowableCol(0);
    treeArea->AddGrowableRow(0);
    treeArea->Add(m_tree, 1, wxEXPAND);
    treeArea->Add(m_vertical, 0, wxEXPAND);
    treeArea->Add(m_horizontal, 0, wxEXPAND);
    treeArea->AddSpacer(0);

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(header, 0, wxEXPAND | wxBOTTOM, 5);
    column->Add(treeArea, 1, wxEXPAND);
    column->AddSpacer(10);
    column->Add(m_add, 0, wxEXPAND);

    // The outer margins are 5 pixels left and right, with a 10-pixel spacer inserted at index 0
    // above the column and another appended below it.
    wxBoxSizer* margins = new wxBoxSizer(wxVERTICAL);
    margins->Add(column, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    margins->InsertSpacer(0, 10);
    margins->AddSpacer(10);
    SetSizer(margins);

    Bind(wxEVT_BUTTON, &DirPane::OnAddFolders, this, ID_ADD_FOLDERS);
    // The range binding catches every command id from ID_DIR_OPEN to ID_DIR_OPEN_FOLDER that
    // reaches the pane, including those the frame forwards.
    Bind(wxEVT_MENU, &DirPane::OnTreeCommand, this, ID_DIR_OPEN, ID_DIR_OPEN_FOLDER);

    UpdateThemeColor();
}

void DirPane::UpdateThemeColor()
{
    const wxColour background = ThemeColour("frame");
    const wxColour text = ThemeColour("window_txt");
    SetBackgroundColour(background);
    SetForegroundColour(text);
    // Every direct child first takes the plain frame colours, so the buttons and the tree must be
    // recoloured after this loop to keep their own looks.
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(background);
        child->SetForegroundColour(text);
    }

    m_close->UpdateThemeColor();
    m_add->UpdateThemeColor();
    const wxColour window = ThemeColour("window");
    const wxColour hover = ThemeColour("window_hover");
    // The add button is drawn as a window surface: window colour at rest, the hover colour for
    // both hover and pressed, and the hover text colour for both of those states.
    m_add->m_colours[FlatButton::BACKGROUND + FlatButton::NORMAL] = window;
    m_add->m_colours[FlatButton::BACKGROUND + FlatButton::HOVER] = hover;
    m_add->m_colours[FlatButton::BACKGROUND + FlatButton::PRESSED] = hover;
    m_add->m_colours[FlatButton::TEXT + FlatButton::NORMAL] = text;
    m_add->m_colours[FlatButton::TEXT + FlatButton::HOVER] = ThemeColour("window_txt_hover");
    m_add->m_colours[FlatButton::TEXT + FlatButton::PRESSED] = ThemeColour("window_txt_hover");

    m_tree->UpdateThemeColor();
    Refresh();
}

void DirPane::OnAddFolders(wxCommandEvent&)
{
    // The dialog has no parent window, and its last argument is the dialog's window name.
    wxDirDialog dialog(nullptr, _("Select directory"), wxEmptyString, wxDD_DEFAULT_STYLE, wxDefaultPosition,
                       wxDefaultSize, "wxDirCtrl");
    // Cancelling adds nothing, and AddPath itself ignores a folder already shown at top level.
    if (dialog.ShowModal() == wxID_OK)
        m_tree->AddPath(dialog.GetPath());
}

void DirPane::OnTreeCommand(wxCommandEvent& event)
{
    m_tree->DoCommand(event.GetId());
}

bool DirPane::Load(ConfigData& config)
{
    bool visible = true;
    {
        // The inner braces end the guard before the list is read, so ReadList resolves its group
        // outside the pane's group.
        ConfigPathGuard group(config, ConfigKeys::kDirPaneGroup);
        config.Read(ConfigKeys::kDirVisible, &visible, true);
    }
    for (const wxString& path : config.ReadList(ConfigKeys::kDirPathsGroup))
        m_tree->AddPath(path);
    // Load never shows or hides the pane itself; the caller acts on this value.
    return visible;
}

void DirPane::Save(ConfigData& config) const
{
    {
        ConfigPathGuard group(config, ConfigKeys::kDirPaneGroup);
        // The stored value is the pane's visibility at the moment of saving.
        config.Write(ConfigKeys::kDirVisible, IsShown());
    }
    // The whole list is rewritten from the tree's current top-level folders, in tree order, with
    // kDirPathTemplate used for the entry keys.
    config.RewriteList(ConfigKeys::kDirPathsGroup, ConfigKeys::kDirPathTemplate, 0, m_tree->GetTopLevelFolders());
}
