// The transformation job of a page: the editor's text is read on the GUI
// thread before the job starts, the lines are transformed on the job's
// thread, and the result goes back to the GUI thread, which replaces the
// range as one undo step or opens it as a new document.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "jobs/workingthreads.h"

class DoMathBase;
class wxStyledTextCtrl;

// What the job works on: a copy of the document and its range of lines.
struct TransformSource {
    std::string text; // the whole document, UTF-8
    int firstLine = 0;
    int lastLine = 0; // inclusive
    bool inSelected = false;
    bool toNewFile = true;
};

// Reads the document and the range math asks for (the selected lines with
// InSelected, else all). False when InSelected finds no selection.
bool ReadTransformSource(wxStyledTextCtrl& editor, const DoMathBase& math, TransformSource& source);

// The range transformed, as the job hands it to the GUI thread.
struct TransformOutput {
    TransformSource source;
    size_t start = 0; // the range in source.text
    size_t end = 0;
    std::string text; // the range transformed
};

// Puts the output into the editor it was read from, as one undo step (the
// transformed lines selected again with InSelected), or into a new
// document through the editor's top-level window. False, and the document
// untouched, when it changed since it was read.
bool ApplyTransformOutput(wxStyledTextCtrl& editor, const TransformOutput& output);

class MathTransform : public WorkerJob {
public:
    MathTransform(Worker* worker, std::shared_ptr<DoMathBase> math, TransformSource source);

    void RequestStop() override;

protected:
    void Work() override;
    void HandBack(bool failed) override;
    wxString OutOfMemoryText() const override;
    wxString FailureText() const override;

private:
    std::shared_ptr<DoMathBase> m_math;
    TransformSource m_source;
    std::shared_ptr<TransformOutput> m_output; // set when the lines are done
    // Shared with the result on its way to the GUI thread: a stop after the
    // lines are done still drops it.
    std::shared_ptr<std::atomic<bool>> m_stopped;
};
