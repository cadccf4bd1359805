// The transformation's side of the worker: starting the job on a copy of
// the editor's text and putting its result back on the GUI thread.
#include <limits>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stc/stc.h>

#include "jobs/mathtransform.h"
#include "jobs/workerhost.h"
#include "jobs/workingthreads.h"
#include "transform/domathbase.h"

using namespace Interpreter;

void Worker::Transform(std::shared_ptr<DoMathBase> math)
{
    wxStyledTextCtrl* editor = page_->GetTransformEditor();
    if (!math || !editor || AnyInterpreterJob() || page_->GetDocumentKind() != 1)
        return;
    StartNewOutput();
    TransformSource source;
    if (!ReadTransformSource(*editor, *math, source)) {
        page_->AppendOutput(LOG_ERROR, _("Uups there is no any selection"), -1);
        page_->ShowOutputForError();
        return;
    }
    if (!RunJob(new MathTransform(this, std::move(math), std::move(source))))
        wxLogError("Can't create the thread!");
}

void Worker::FinishTransformation(std::shared_ptr<TransformOutput> output, std::shared_ptr<std::atomic<bool>> stopped)
{
    CallAfter([this, output, stopped] {
        // The job's own lines (its start, an error) were reported before it
        // finished: they are shown first, also when they wait for the next
        // batch of reports, and never after the end of the job.
        TakeReports(std::numeric_limits<long>::max());
        if (output) {
            wxStyledTextCtrl* editor = page_->GetTransformEditor();
            if (*stopped || !editor || !ApplyTransformOutput(*editor, *output)) {
                page_->AppendOutput(LOG_INFO, _("Transforming aborted"), -1);
            } else {
                page_->TransformationApplied();
                page_->AppendOutput(LOG_INFO, _("Transforming completed."), -1);
            }
        }
        if (!AnyInterpreterJob())
            page_->StopBusy();
    });
}
