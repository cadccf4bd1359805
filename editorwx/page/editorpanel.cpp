/*
 * Builds the editor column of a document page: it makes the Edit control and its themed scroll
 * bars, loads or starts the document, then lays out the toolbar, a themed line and the editor
 * grid. The constructor's order matters: OpenDocument comes before BuildLayout because the
 * toolbar's content follows GetDocumentKind, which reads the editor's file type, and
 * UpdateFileState and ShowCaretPosition need the labels BuildLayout creates. Editor update and
 * load events refresh the position, notice and file-state labels. The Check, Convert and 3D view
 * buttons hand their job to the page's worker, once no job is running and the page has followed
 * the disk and saved.
 */
#include "page/editorpanel.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "art/artids.h"
#include "art/themecolour.h"
#include "context/appcontext.h"
#include "controls/flatbutton.h"
#include "controls/flatscrollbar.h"
#include "controls/flatstaticline.h"
#include "editor/edit.h"
#include "gcmc/gcmcrunmode.h"
#include "jobs/workingthreads.h"
#include "page/filepage.h"
#include "prefs/preferences.h"
#include "view3d/view3dpanel.h"

EditorPanel::EditorPanel(wxWindow* parent, const AppContext& context, FilePage* page, int kind, const wxString& path,
                         bool isNew)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_context(context), m_page(page)
{
    m_editor = new Edit(this, context);
    m_vertical = new FlatScrollBar(this, m_editor, 0);
    const Preferences* preferences = context.Prefs();
    if (preferences && preferences->Common().visibleHSB)
        m_horizontal = new FlatScrollBar(this, m_editor, 1);
    m_editor->SetVScrollBar(m_vertical);
    m_editor->SetHScrollBar(m_horizontal);

    OpenDocument(kind, path, isNew);
    BuildLayout();
    UpdateFileState();
    UpdateThemeColor();

    // The id range 102 to 104 covers Check, Convert and 3D view.
    Bind(wxEVT_BUTTON, &EditorPanel::OnToolButton, this, ID_DRAW3D, ID_CHECK);
    m_editor->Bind(wxEVT_STC_UPDATEUI, &EditorPanel::OnEditorUpdate, this);
    m_editor->Bind(EVT_EDIT_LOADED, &EditorPanel::OnEditorLoaded, this);
    ShowCaretPosition(wxString());
}

void EditorPanel::OnEditorLoaded(wxCommandEvent& event)
{
    // Skipped so other handlers of the load event still run.
    event.Skip();
    UpdateFileState();
    ShowCaretPosition(wxString());
}

void EditorPanel::OnEditorUpdate(wxStyledTextEvent& event)
{
    event.Skip();
    const wxString notice = m_editor->TakeNotice();
    // Nothing to show unless there is a notice or the selection or content changed; other updates,
    // such as scrolling alone, are ignored.
    if (notice.empty() && !(event.GetUpdated() & (wxSTC_UPDATE_SELECTION | wxSTC_UPDATE_CONTENT)))
        return;
    ShowCaretPosition(notice);
}

namespace {

// The number made of the digit 8 that has as many digits as value: about
// the widest number of that length.
int WidestOfLength(int value)
{
    // Example: 4321 gives 8888, 7 or 0 gives 8.
    int widest = 8;
    for (int rest = value / 10; rest > 0; rest /= 10)
        widest = widest * 10 + 8;
    return widest;
}

} // namespace

void EditorPanel::ShowCaretPosition(const wxString& notice)
{
    const int pos = m_editor->GetCurrentPos();
    const wxString text = m_editor->IsLoading()
                              ? _("Loading the file...")
                              : wxString::Format(_("Line %d, Column %d"), m_editor->LineFromPosition(pos) + 1,
                                                 m_editor->GetColumn(pos) + 1);
    bool layout = false;
    // The width follows the number of digits of the document's line count
    // (and a text wider than the estimate) and never shrinks.
    const int widestLine = WidestOfLength(std::max(m_editor->GetLineCount(), 1));
    if (widestLine != m_widestLine || m_position->GetTextExtent(text).x > m_position->GetMinSize().x) {
        m_widestLine = widestLine;
        const wxString widest = wxString::Format(_("Line %d, Column %d"), widestLine, WidestOfLength(1000));
        // The widest of the estimate, the current text and the loading text, so switching between
        // loading and the position does not change the width.
        const int width = std::max({m_position->GetTextExtent(widest).x, m_position->GetTextExtent(text).x,
                                    m_position->GetTextExtent(_("Loading the file...")).x});
        // Only a wider width is applied; the label never shrinks.
        if (width > m_position->GetMinSize().x) {
            m_position->SetMinSize(wxSize(width, -1));
            layout = true;
        }
    }
    // Labels are set only when their text changes.
    if (text != m_position->GetLabel())
        m_position->SetLabel(text);
    if (notice != m_notice->GetLabel())
        m_notice->SetLabel(notice);
    // One layout, only after the position label's minimum width grew.
    if (layout)
        Layout();
}

void EditorPanel::OpenDocument(int kind, const wxString& path, bool isNew)
{
    if (!isNew) {
        // An existing file is loaded by the editor; kind is not used here.
        m_editor->LoadFile(path);
        return;
    }
    // A new document starts empty, unmodified and with nothing to undo.
    m_editor->ClearAll();
    m_editor->SetSavePoint();
    m_editor->EmptyUndoBuffer();
    // Without preferences no file type is set, so GetDocumentKind gives FILETYPE_ALL.
    if (Preferences* preferences = m_context.Prefs()) {
        FileTypeInfo& type = preferences->FileTypeForKind(kind);
        preferences->EnsureStylesLoaded(type);
        m_editor->SetFileType(type);
    }
    // Only the name is set; nothing is read from disk.
    m_editor->SetFileName(path);
}

int EditorPanel::GetDocumentKind() const
{
    const FileTypeInfo* type = m_editor->GetFileType();
    return type ? type->kind : FILETYPE_ALL;
}

void EditorPanel::BuildLayout()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(5);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(BuildToolbar(), 1, wxEXPAND);
    m_position = new wxStaticText(this, ID_POSITION_LABEL, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxST_NO_AUTORESIZE | wxALIGN_RIGHT);
    top->Add(m_position, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 12);
    column->Add(top, 0, wxEXPAND);
    column->AddSpacer(10);
    column->Add(new FlatStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
    column->AddSpacer(10);

    // Two columns: the editor beside the vertical bar, then the horizontal bar beside an empty
    // corner; the growable first column and row give the editor all spare room.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    grid->Add(m_editor, 1, wxEXPAND);
    grid->Add(m_vertical, 0, wxEXPAND);
    if (m_horizontal) {
        grid->Add(m_horizontal, 0, wxEXPAND);
        grid->AddSpacer(0);
    }
    column->Add(grid, 1, wxEXPAND);
    SetSizer(column);
}

wxSizer* EditorPanel::BuildToolbar()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const int kind = GetDocumentKind();
    row->AddSpacer(12);
    // Only G-code, GCMC and JSON documents show a kind label.
    if (kind == FILETYPE_GCODE || kind == FILETYPE_GCMC || kind == FILETYPE_JSON) {
        const wxString label = kind == FILETYPE_GCODE ? _("G-Code") : kind == FILETYPE_GCMC ? _("GCMC") : _("JSON");
        row->Add(new wxStaticText(this, ID_KIND_LABEL, label), 0, wxALIGN_CENTER_VERTICAL);
    }
    // The editor's notice is the free room after the kind: it stretches and
    // is cut short to fit, so nothing right of it moves when a notice comes
    // or goes.
    row->AddSpacer(16);
    m_notice = new wxStaticText(this, ID_NOTICE_LABEL, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    // A minimum width of 1 lets the label shrink below its text's width, so it can stretch and be
    // cut short.
    m_notice->SetMinSize(wxSize(1, -1));
    row->Add(m_notice, 1, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(10);
    // The file's state, right of the kind: "Not on disk" while the file is
    // gone, and its encoding.
    m_diskStateLabel = new wxStaticText(this, ID_DISK_STATE_LABEL, _("Not on disk"));
    m_diskStateLabel->Hide();
    row->Add(m_diskStateLabel, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(10);
    m_encodingLabel = new wxStaticText(this, ID_ENCODING_LABEL, wxString());
    m_encodingLabel->SetToolTip(_("Encoding of the file"));
    row->Add(m_encodingLabel, 0, wxALIGN_CENTER_VERTICAL);
    // 16 pixels before the buttons of G-code and GCMC, otherwise 12 at the row's end.
    row->AddSpacer(kind == FILETYPE_GCODE || kind == FILETYPE_GCMC ? 16 : 12);
    if (kind != FILETYPE_GCODE && kind != FILETYPE_GCMC)
        return row;

    // Check for both kinds, Convert only for GCMC, 3D view for both.
    AddToolButton(row, ID_CHECK, _("Check"), ART_VERIFY_C);
    if (kind == FILETYPE_GCMC)
        AddToolButton(row, ID_CONVERT, _("Convert"), ART_CONVERT_C);
    AddToolButton(row, ID_DRAW3D, _("3D view"), ART_DRAW3D_C);
    return row;
}

FlatButton* EditorPanel::AddToolButton(wxSizer* row, wxWindowID id, const wxString& label, const char* artId)
{
    auto* button = new FlatButton(this, id, label, FlatButton::ICON_RIGHT, artId);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(10);
    return button;
}

void EditorPanel::UpdateFileState()
{
    const wxString encoding = wxString::FromUTF8(EncodingShownName(m_editor->GetFileEncoding()));
    const bool notOnDisk = m_editor->IsNotOnDisk();
    // Nothing changed: no relayout.
    if (m_encodingLabel->GetLabel() == encoding && m_diskStateLabel->IsShown() == notOnDisk)
        return;
    m_encodingLabel->SetLabel(encoding);
    m_diskStateLabel->Show(notOnDisk);
    Layout();
}

void EditorPanel::UpdateThemeColor()
{
    const wxColour background = ThemeColour("window");
    const wxColour text = ThemeColour("window_txt");
    SetBackgroundColour(background);
    SetForegroundColour(text);
    // Only the panel's direct children are coloured here.
    for (wxWindow* child : GetChildren()) {
        if (child == m_editor)
            continue; // coloured by its own styles (Edit::ApplyPreferences)
        // Flat buttons take their own themed colours and skip the generic ones.
        if (auto* button = dynamic_cast<FlatButton*>(child)) {
            button->UpdateThemeColor();
            button->Refresh();
            continue;
        }
        // A flat line updates its theme and then also gets the generic colours below.
        if (auto* line = dynamic_cast<FlatStaticLine*>(child))
            line->UpdateThemeColor();
        child->SetBackgroundColour(background);
        child->SetForegroundColour(text);
        child->Refresh();
    }
    Refresh();
}

void EditorPanel::OnToolButton(wxCommandEvent& event)
{
    // Without a page the buttons do nothing.
    if (!m_page)
        return;
    Worker* worker = m_page->GetWorker();
    // Only one job at a time: a click while any job runs is ignored.
    if (worker->IsChecking() || worker->IsDrawing() || worker->IsTransforming())
        return;
    // The job runs on what the user sees: a change on disk is followed
    // first, then the edits are saved.
    m_page->CheckFileOnDisk();
    // When QuerySave returns false, no job starts.
    if (!m_page->QuerySave(false, false))
        return;
    // The output pane is shown before the job starts.
    m_page->ShowOutputPane();
    switch (event.GetId()) {
    case ID_CHECK:
        worker->Check();
        break;
    case ID_DRAW3D:
        worker->Draw(false);
        // The page may have no view panel; when it has one, it is shown and the page laid out
        // again.
        if (View3DPanel* view = m_page->GetViewPanel()) {
            view->Show();
            m_page->DoLayout();
        }
        break;
    case ID_CONVERT:
        worker->RunGcmc(kGcmcConvert);
        break;
    default:
        break;
    }
}
