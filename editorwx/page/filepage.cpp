#include "page/filepage.h"

#include <wx/fdrepdlg.h>

#include "art/themecolour.h"
#include "commands/commandids.h"
#include "context/appcontext.h"
#include "editor/edit.h"
#include "jobs/workingthreads.h"
#include "output/logwindow.h"
#include "page/editorpanel.h"
#include "page/pageframe.h"
#include "prefs/configdata.h"
#include "prefs/filetypeinfo.h"
#include "prefs/preferences.h"
#include "view3d/pathposition.h"
#include "view3d/view3d.h"

FilePage::FilePage(wxWindow* notebook, const AppContext& context, int kind, const wxString& path, bool isNew)
    : wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_context(context)
{
    m_worker = std::make_unique<Worker>(this, context);
    m_editorPanel = new EditorPanel(this, context, this, kind, path, isNew);
    m_logPane = new LogPane(this, this);
    m_logPane->SetMinimumSizeY(40);
    const int documentKind = GetDocumentKind();
    if (documentKind == FILETYPE_GCODE || documentKind == FILETYPE_GCMC) {
        m_viewPanel = new View3DPanel(this, context, this);
        m_viewPanel->SetSashVisible(wxSASH_LEFT, true);
        m_viewPanel->SetMinimumSizeX(20);
    }
    SetBackgroundColour(ThemeColour("window"));
    RememberDiskState();
    DoLayout();

    Bind(wxEVT_SIZE, &FilePage::OnSize, this);
    Bind(wxEVT_SASH_DRAGGED, &FilePage::OnSashDragged, this, LogPane::ID_PANE, View3DPanel::ID_PANEL);
    Bind(wxEVT_SHOW, &FilePage::OnShow, this);
    Bind(wxEVT_MENU, &FilePage::OnGotoLine, this, ID_EDIT_GOTO_LINE);
    GetEditor()->Bind(wxEVT_STC_UPDATEUI, &FilePage::OnEditorCaret, this);
}

void FilePage::OnEditorCaret(wxStyledTextEvent& event)
{
    event.Skip();
    if (!(event.GetUpdated() & wxSTC_UPDATE_SELECTION) || !ViewShown() || GetDocumentKind() != FILETYPE_GCODE)
        return;
    // A stale drawing's lines are not the text's.
    if (m_viewPanel->GetCanvas()->IsStale())
        return;
    // A running job owns the drawing and the marker.
    if (m_worker->IsDrawing() || m_worker->IsSimulating())
        return;
    const Interpreter::TrackPath& path = m_viewPanel->GetCanvas()->GetPath();
    const int line = GetEditor()->GetCurrentLine() + 1;
    if (line == m_markedLine && path.size() == m_markedPathSize)
        return;
    m_markedLine = line;
    m_markedPathSize = path.size();
    // The marker goes to the end of the line's moves; a line without moves
    // leaves it where it is. Following the caret, it is no simulated line.
    if (const auto found = locate_line_position(path, line)) {
        m_viewPanel->ShowSimulationPosition(int(found->position.index), int(found->length), found->position.point);
        GetEditor()->ShowSimulatedLine(-1);
    }
}

FilePage::~FilePage()
{
    // The jobs end before the windows they report to go away; the panes
    // go before the toolkit's own clean-up, so that nothing on the way
    // finds one of them half destroyed.
    m_worker.reset();
    delete m_viewPanel;
    m_viewPanel = nullptr;
    delete m_logPane;
    m_logPane = nullptr;
    delete m_editorPanel;
    m_editorPanel = nullptr;
    DestroyChildren();
}

Edit* FilePage::GetEditor() const
{
    return m_editorPanel ? m_editorPanel->GetEditor() : nullptr;
}

LogWindow* FilePage::GetOutputList() const
{
    return m_logPane ? m_logPane->GetList() : nullptr;
}

int FilePage::GetDocumentKind() const
{
    return m_editorPanel ? m_editorPanel->GetDocumentKind() : FILETYPE_ALL;
}

void FilePage::ShowOutputPane()
{
    if (m_logPane->IsShown())
        return;
    m_logPane->Show();
    DoLayout();
}

void FilePage::UpdateThemeColor()
{
    SetBackgroundColour(ThemeColour("window"));
    m_editorPanel->UpdateThemeColor();
    GetEditor()->ApplyPreferences();
    if (m_viewPanel) {
        m_viewPanel->UpdateThemeColor();
        m_viewPanel->GetCanvas()->UpdateThemeColor();
        m_viewPanel->GetCanvas()->Refresh(false);
    }
    m_logPane->UpdateThemeColor();
    Refresh();
}

// --- the worker's side ----------------------------------------------------

wxString FilePage::ThemeId() const
{
    const ConfigData* config = m_context.Config();
    return config ? config->GetThemeId() : wxString("BLACK");
}

bool FilePage::LogExecution() const
{
    const Preferences* preferences = m_context.Prefs();
    return preferences && preferences->Common().enableLogExecution;
}

void FilePage::ClearOutput()
{
    GetOutputList()->Clear();
}

void FilePage::AppendOutput(int kind, const wxString& text, int line)
{
    GetOutputList()->AppendLines({OutputLine{kind, text, line}});
}

void FilePage::AppendOutputLines(const std::vector<OutputLine>& lines)
{
    GetOutputList()->AppendLines(lines);
}

void FilePage::ShowOutputForError()
{
    ShowOutputPane();
}

void FilePage::StartBusy()
{
    // A running job is always in sight, with its "Stop".
    m_logPane->StartBusy();
    ShowOutputPane();
}

void FilePage::StopBusy()
{
    m_logPane->StopBusy();
}

IPathView* FilePage::GetPathView()
{
    return m_viewPanel ? m_viewPanel->GetCanvas() : nullptr;
}

void FilePage::ShowStatistics(const GCMCConversionEvent& summary)
{
    if (m_viewPanel)
        m_viewPanel->ShowStatistics(summary);
}

void FilePage::InsertConvertedFile(const wxString& path)
{
    m_macroName.clear(); // the page holds the macro's G-code now
    GetEditor()->InsertFileText(path, false);
}

void FilePage::SetSimulationPosition(int index, int length, const Interpreter::TrackPoint& point)
{
    if (m_viewPanel)
        m_viewPanel->ShowSimulationPosition(index, length, point);
    if (GetDocumentKind() != FILETYPE_GCODE)
        return;
    // No position (a drawing starts, Stop): the simulated line loses its
    // mark. The caret and the view stay where the user left them.
    if (index >= 0)
        ShowSourceLine(point.line);
    else
        GetEditor()->ShowSimulatedLine(-1);
}

void FilePage::ShowSourceLine(int line)
{
    const int n = line >= 2 ? line - 1 : 0;
    // The marker is where the simulation put it: the caret that follows
    // does not move it to the line's end.
    m_markedLine = n + 1;
    if (m_viewPanel)
        m_markedPathSize = m_viewPanel->GetCanvas()->GetPath().size();
    // Marked, not selected: what the user types while the simulation runs
    // goes where the user's caret is, never over the simulated line.
    GetEditor()->ShowSimulatedLine(n);
}

// --- the panels' side -----------------------------------------------------

void FilePage::OnViewPanelClosed()
{
    DoLayout();
}

void FilePage::OnOutputPaneClosed()
{
    DoLayout();
}

void FilePage::StopJobs()
{
    m_worker->Stop();
}

void FilePage::OnShow(wxShowEvent& event)
{
    event.Skip();
    Edit* editor = GetEditor();
    if (wxFindReplaceDialog* dialog = editor ? editor->GetFindDialog() : nullptr)
        dialog->Show(event.IsShown());
}

void FilePage::OnGotoLine(wxCommandEvent& event)
{
    // From the output list: this page's editor goes to the line. Anything
    // else goes on to the frame.
    if (event.GetEventObject() != GetOutputList() || !GetEditor()) {
        event.Skip();
        return;
    }
    GetEditor()->GetEventHandler()->ProcessEventLocally(event);
}
