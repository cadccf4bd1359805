/*
 * Copies the editor's text and line range on the GUI thread, transforms the copy on a job thread,
 * and applies the result back on the GUI thread. MathTransform hands its TransformOutput to the
 * worker in HandBack. ApplyTransformOutput then either replaces the lines as one undo step or
 * opens a new document. The shared stop flag travels with the output, so a stop that comes late
 * still discards it.
 */
#include "jobs/mathtransform.h"

#include <wx/intl.h>
#include <wx/stc/stc.h>
#include <wx/toplevel.h>

#include "commands/appevents.h"
#include "jobs/workerhost.h"
#include "transform/domathbase.h"
#include "transform/texttransform.h"

using namespace Interpreter;

bool ReadTransformSource(wxStyledTextCtrl& editor, const DoMathBase& math, TransformSource& source)
{
    source.inSelected = math.IsInSelected();
    source.toNewFile = math.IsToNewFile();
    source.text = editor.GetText().utf8_string();
    if (source.inSelected) {
        const int selectionStart = editor.GetSelectionStart();
        const int selectionEnd = editor.GetSelectionEnd();
        if (selectionStart >= selectionEnd)
            return false;
        source.firstLine = editor.LineFromPosition(selectionStart);
        source.lastLine = editor.LineFromPosition(selectionEnd - 1);
    } else {
        source.firstLine = 0;
        source.lastLine = editor.GetLineCount() - 1;
    }
    return true;
}

bool ApplyTransformOutput(wxStyledTextCtrl& editor, const TransformOutput& output)
{
    const TransformSource& source = output.source;
    if (source.toNewFile) {
        // The new document is the whole text with only the transformed range swapped, so
        // output.start and output.end are byte offsets into source.text.
        const std::string whole = source.text.substr(0, output.start) + output.text + source.text.substr(output.end);
        if (wxWindow* frame = wxGetTopLevelParent(&editor))
            wxQueueEvent(frame, new FileNewEvent(1, wxString(), wxString::FromUTF8(whole)));
        return true;
    }
    // Compared as UTF-8 bytes against the copy the job worked on, so any edit made since then
    // rejects the output.
    if (editor.GetText().utf8_string() != source.text)
        return false;
    // The text is as it was read, so its lines are too; transforming never
    // adds or removes a line end.
    const int start = editor.PositionFromLine(source.firstLine);
    // The range runs to the start of the line after lastLine and so takes in its line end; the
    // last line has none, so there the range ends at the document's end.
    const int end =
        source.lastLine + 1 < editor.GetLineCount() ? editor.PositionFromLine(source.lastLine + 1) : editor.GetLength();
    editor.BeginUndoAction();
    editor.SetTargetRange(start, end);
    editor.ReplaceTarget(wxString::FromUTF8(output.text));
    editor.EndUndoAction();
    if (source.inSelected)
        editor.SetSelection(start, editor.GetLineEndPosition(source.lastLine));
    return true;
}

MathTransform::MathTransform(Worker* worker, std::shared_ptr<DoMathBase> math, TransformSource source)
    : WorkerJob(worker, JobKind::TRANSFORMATION, worker->OutputGeneration()), m_math(std::move(math)),
      m_source(std::move(source)), m_stopped(std::make_shared<std::atomic<bool>>(false))
{
}

void MathTransform::RequestStop()
{
    // The base flag is not seen once the result has been handed back; the shared flag also reaches
    // FinishTransformation.
    WorkerJob::RequestStop();
    *m_stopped = true;
}

void MathTransform::Work()
{
    const int lines = m_source.lastLine - m_source.firstLine + 1;
    Report(LOG_INFO, -1, wxString::Format(_("Start transforming: %d lines..."), lines));

    TextTransformResult result =
        TransformText(m_source.text, m_source.firstLine, m_source.lastLine, *m_math, m_stopped.get());
    switch (result.status) {
    case TextTransformResult::STOPPED:
        Report(LOG_INFO, -1, _("Transforming aborted"));
        break;
    case TextTransformResult::FAILED:
        Report(
            LOG_ERROR, result.errorLine,
            result.errorPosition >= 0
                ? wxString::Format(_("Error %s pos: %d"), wxString::FromUTF8(result.errorMessage), result.errorPosition)
                : wxString::FromUTF8(result.errorMessage));
        break;
    case TextTransformResult::DONE:
        m_output = std::make_shared<TransformOutput>();
        m_output->source = std::move(m_source);
        m_output->start = result.start;
        m_output->end = result.end;
        m_output->text = std::move(result.text);
        break;
    }
}

// A failed job passes a null output, so FinishTransformation applies nothing but still stops the
// busy state when no interpreter job remains.
void MathTransform::HandBack(bool failed)
{
    // Before the slot is cleared: the worker is still there.
    worker_->FinishTransformation(failed ? nullptr : std::move(m_output), m_stopped);
}

wxString MathTransform::OutOfMemoryText() const
{
    return _("Not enough memory to transform the program.");
}

wxString MathTransform::FailureText() const
{
    return _("Transforming stopped by an internal error: %s");
}
