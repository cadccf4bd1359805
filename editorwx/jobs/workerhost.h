// What a worker needs from the page that owns it.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "gcmc/gcmcrunmode.h"
#include "interpreter/executorview.h"
#include "output/logclientdata.h"
#include "view3d/pathhandover.h"

class GCMCConversionEvent;
class wxStyledTextCtrl;

// The page's 3D canvas as the jobs see it. Called on the GUI thread; the
// path is also read by the simulation thread under the worker's lock.
class IPathView {
public:
    virtual ~IPathView() = default;
    // Takes a drawing's path (swapped with the current one) and its box,
    // fits the camera and resets the pan; the view preset stays.
    virtual void TakePath(Interpreter::TrackPath& points, const Interpreter::Coords& box_min,
                          const Interpreter::Coords& box_max) = 0;
    // The same for a path made ready on the drawing's thread (runs and
    // coarser copies built, box widened): only takes it.
    virtual void TakePreparedPath(PreparedPath& prepared)
    {
        TakePath(prepared.points, prepared.box_min, prepared.box_max);
    }
    // No path: the default box (0,0,0)-(1000,1000,300) in the top view.
    virtual void ShowEmptyPath() = 0;
    virtual const Interpreter::TrackPath& GetPath() const = 0;
    // The position chosen with the slider or reached by the simulation; -1 none.
    virtual int GetSimulatedIndex() const = 0;
    // The segment being cut (-1: none, the whole path is drawn) and the
    // tool's position on it.
    virtual void SetSimulatedPosition(int64_t index, const Interpreter::TrackPoint& point) = 0;
    virtual void RefreshView() = 0;
};

class WorkerHost {
public:
    virtual ~WorkerHost() = default;
    // The document's file, saved first when needed; empty: start nothing.
    virtual wxString GetFileForJob() = 0;
    // 1 G-code, 2 GCMC, 3 JSON, 0 plain text.
    virtual int GetDocumentKind() const = 0;
    // Whether the check job writes one line per machine action.
    virtual bool LogExecution() const = 0;

    virtual void ClearOutput() = 0;
    virtual void AppendOutput(int kind, const wxString& text, int line) = 0;
    // A batch of lines that arrived together.
    virtual void AppendOutputLines(const std::vector<OutputLine>& lines)
    {
        for (const OutputLine& l : lines)
            AppendOutput(l.kind, l.text, l.line);
    }
    // An error arrived: show the output pane when it is hidden.
    virtual void ShowOutputForError() = 0;
    virtual void StartBusy() = 0;
    virtual void StopBusy() = 0;

    // The editor a transformation reads and changes; null: none.
    virtual wxStyledTextCtrl* GetTransformEditor() { return nullptr; }
    // A transformation's result was put into that editor.
    virtual void TransformationApplied() {}

    // The canvas, or null for documents without a 3D view.
    virtual IPathView* GetPathView() = 0;
    virtual void ShowStatistics(const GCMCConversionEvent& summary) = 0;
    // A GCMC conversion produced path: open it in a page (reloading it
    // when open), or insert its text at the editor's caret (macros).
    virtual void OpenConvertedFile(const wxString& path) = 0;
    virtual void InsertConvertedFile(const wxString& path) = 0;
    // Before a conversion writes output: whether it may (the page asks the
    // user what the file's replacement would lose).
    virtual bool MayWriteConversion(const wxString& output)
    {
        (void)output;
        return true;
    }
    // A GCMC run of mode ended with errors; nothing of it is used.
    virtual void ConversionFailed(GcmcRunMode mode) { (void)mode; }
    // Moves the simulated position (index -1 and length -1: none).
    virtual void SetSimulationPosition(int index, int length, const Interpreter::TrackPoint& point) = 0;
};
