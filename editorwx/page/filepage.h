// One notebook page of the main frame: a document's editor panel, its output
// pane under the editor and, for G-code and GCMC documents, the 3D view
// panel on the right over the full height, with the worker that runs the
// document's background jobs. The page places the three itself and keeps
// the sizes the user chose with the sashes.
//
// For the frame: create a page with FilePage(notebook, context, kind, path,
// isNew)
// and add it to the notebook; kind 0 with an existing file lets the page
// choose the kind from the file name. The editor reports its modified state
// with EVT_PAGE_MODIFIED to the top-level window; the page reports saves
// through the frame's PageFrame interface (UpdatePageTitle,
// AddFileToHisotyList). Before closing a page ask QuerySave(true, false).
#pragma once

#include <memory>

#include <wx/panel.h>

#include "jobs/workerhost.h"
#include "output/logpane.h"
#include "textfile/filestamp.h"
#include "view3d/view3dpanel.h"

class AppContext;
class DoMathBase;
class Edit;
class EditorPanel;
class LogWindow;
class Worker;
class wxSashEvent;
class wxStyledTextEvent;

class FilePage : public wxPanel, public WorkerHost, public ViewPanelHost, public LogPaneHost {
public:
    // notebook: the parent. kind: 1 G-code, 2 GCMC, 3 JSON, 0 plain text (or,
    // for an existing file, whatever its name says). isNew: a document never
    // saved, named path, which is not read. The context outlives the page.
    FilePage(wxWindow* notebook, const AppContext& context, int kind, const wxString& path, bool isNew);
    ~FilePage() override;

    // Places the editor top left, the output pane under it with the
    // editor's width and the view panel on the right over the full height.
    // requested: wxDefaultSize for a plain re-layout, else the size a sash
    // drag asks for the view panel (viewSash) or the output pane.
    void DoLayout(const wxSize& requested = wxDefaultSize, bool viewSash = false);

    // Saves the document when needed, asking first when askFirst is set
    // ("File %s is not saved!"), and always asking for a name when saveAs is
    // set or the document was never saved. Stops the page's jobs first.
    // False when the user cancelled or the file could not be written, and
    // for "save as" while the editor still reads the file.
    bool QuerySave(bool askFirst, bool saveAs);

    // Shows the output pane when it is hidden.
    void ShowOutputPane();

    // Shows the output pane and has the worker run the transformation over
    // the document (refused while another job of the page runs or the
    // editor still reads the file).
    void RunTransformation(std::shared_ptr<DoMathBase> math);
    // Compares the file on disk with what the page last read or wrote, and
    // follows a change made by another program: an unmodified document is
    // read again (caret and view kept) and the output pane says so; a
    // modified one asks whether to reload (losing the edits) or keep them; a
    // file that is gone marks the document as not on disk. The frame calls
    // it when its watcher sees the file change; jobs call it first.
    void CheckFileOnDisk();
    // Reads the file again, keeping the caret and the view; the drawing
    // becomes stale. keepHistory (the reload after a conversion wrote the
    // file): the new text is one undo step, so that one undo brings back
    // the text as it was; otherwise the undo history starts anew, and the
    // output pane says so when there was one.
    bool ReloadFromDisk(bool keepHistory = false);
    // "Reopen with encoding…": reads the file again in an encoding the user
    // chooses (after asking when that loses edits). False when cancelled or
    // the file is not valid in it.
    bool ReopenWithEncoding();
    // "Save with encoding…": saves the document in an encoding the user
    // chooses; false when cancelled or not saved.
    bool SaveWithEncoding();

    // The text changed under the drawing: the view panel shows it stale
    // until the next drawing.
    void MarkDrawingStale();

    // The frame's theme or preference change: every part of the page takes
    // the new colours and settings.
    void UpdateThemeColor();

    Edit* GetEditor() const;
    EditorPanel* GetEditorPanel() const { return m_editorPanel; }
    // Null for JSON and plain-text documents.
    View3DPanel* GetViewPanel() const { return m_viewPanel; }
    LogPane* GetOutputPane() const { return m_logPane; }
    LogWindow* GetOutputList() const;

    // The sizes the layout keeps: -1 until the first layout that shows the
    // pane. The view keeps its share of the page width when the page is
    // resized; the output pane keeps its height.
    int GetRememberedViewWidth() const { return m_viewWidth; }
    int GetRememberedOutputHeight() const { return m_outputHeight; }

    // WorkerHost
    wxString GetFileForJob() override;
    int GetDocumentKind() const override;
    bool LogExecution() const override;
    void ClearOutput() override;
    // Lines go to the output list, which keeps the newest in view.
    void AppendOutput(int kind, const wxString& text, int line) override;
    void AppendOutputLines(const std::vector<OutputLine>& lines) override;
    void ShowOutputForError() override;
    // Also shows the output pane.
    void StartBusy() override;
    void StopBusy() override;
    IPathView* GetPathView() override;
    wxStyledTextCtrl* GetTransformEditor() override;
    void TransformationApplied() override;
    void ShowStatistics(const GCMCConversionEvent& summary) override;
    // Remembers the file as this page's conversion wrote it, then has the
    // frame open it (or reload it as one undo step).
    void OpenConvertedFile(const wxString& path) override;
    void InsertConvertedFile(const wxString& path) override;
    // A modified page that shows output: save, discard or cancel. A file
    // there that no conversion wrote: replace it or cancel.
    bool MayWriteConversion(const wxString& output) override;
    // A page made for a macro that stays empty goes, with the messages in
    // a message box (see SetMadeForMacro).
    void ConversionFailed(GcmcRunMode mode) override;

    // The page was made to take the G-code of the macro of this name; until
    // the compiler succeeds or fails.
    void SetMadeForMacro(const wxString& macro) { m_macroName = macro; }
    // The view panel shows the position (slider and canvas); in a G-code
    // document the editor marks the point's line (see
    // Edit::ShowSimulatedLine).
    void SetSimulationPosition(int index, int length, const Interpreter::TrackPoint& point) override;

    // ViewPanelHost (with SetSimulationPosition above)
    Worker* GetWorker() override { return m_worker.get(); }
    void OnViewPanelClosed() override;

    // LogPaneHost
    void OnOutputPaneClosed() override;
    void StopJobs() override;
    wxString ThemeId() const override;

private:
    bool ViewShown() const;
    bool SaveAs();
    // The file as it is on disk now becomes the one the page knows.
    void RememberDiskState();
    // After the text was read from the file again: the drawing is stale,
    // and the output pane tells when an undo history was lost.
    void AfterTextRead(bool historyLost);
    // Before a plain save: true when the file is as the page last saw it,
    // or the user agrees to overwrite another program's change.
    bool ConfirmOverwrite();
    // Saves the document to its own file (after ConfirmOverwrite); tells
    // the user when the write failed. False when not saved.
    bool WriteDocument();
    // The toolbar's encoding and disk state, and the tab's title.
    void UpdateFileState();
    // The frame's tab of this page shows the current name and state.
    void UpdateTitle();
    // The simulated line's mark in a G-code document.
    void ShowSourceLine(int line);

    void OnSize(wxSizeEvent& event);
    void OnSashDragged(wxSashEvent& event);
    void OnShow(wxShowEvent& event);
    void OnGotoLine(wxCommandEvent& event);
    // The caret on a line puts the drawing's marker (and the position
    // slider) at the end of that line's moves.
    void OnEditorCaret(wxStyledTextEvent& event);

    const AppContext& m_context;
    std::unique_ptr<Worker> m_worker;
    EditorPanel* m_editorPanel = nullptr;
    LogPane* m_logPane = nullptr;
    View3DPanel* m_viewPanel = nullptr;
    int m_viewWidth = -1;
    double m_viewShare = -1; // the view's part of the page width, once chosen
    int m_markedLine = -1;   // the source line the view's marker was put on
    size_t m_markedPathSize = 0;
    int m_outputHeight = -1;
    FileStamp m_diskStamp;         // the file when last read or written
    FileStamp m_acknowledgedStamp; // a change the user kept the edits over
    bool m_checkingDisk = false;
    FileStamp m_convertedStamp; // the G-code file as this page's last conversion wrote it
    wxString m_macroName;       // see SetMadeForMacro
};
