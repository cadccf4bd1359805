// FilePage: what conversions and transformations do to documents: the
// G-code file a conversion of this GCMC page may replace, the page that
// shows it, the page made for a macro's G-code, and the drawing that the
// changed text leaves stale.
#include "page/filepage.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include "controls/messagebox.h"
#include "editor/edit.h"
#include "gcmc/gcmcoutputfile.h"
#include "gcmc/gcmcrunmode.h"
#include "interpreter/types.h"
#include "jobs/workingthreads.h"
#include "output/logwindow.h"
#include "page/pageframe.h"

namespace {

PageFrame* FrameOf(wxWindow* page)
{
    return dynamic_cast<PageFrame*>(wxGetTopLevelParent(page));
}

wxString NameOf(const wxString& path)
{
    return wxFileName(path).GetFullName();
}

} // namespace

bool FilePage::MayWriteConversion(const wxString& output)
{
    const wxString name = NameOf(output);
    const wxString source = NameOf(GetEditor()->GetFileName());
    PageFrame* frame = FrameOf(this);
    FilePage* open = frame ? frame->FindFilePage(output) : nullptr;
    if (open && open != this && open->GetEditor()->IsModifiedWritable()) {
        const int answer = ShowMessageBox(
            wxString::Format(_("File %s is open and has changes that are not saved. Converting %s replaces its "
                               "text.\nSave the changes first, discard them, or cancel the conversion?"),
                             name, source),
            _("Convert"), wxYES_NO | wxCANCEL | wxICON_QUESTION, this, _("Save"), _("Discard"));
        if (answer == wxCANCEL)
            return false;
        if (answer == wxYES && !open->QuerySave(false, false))
            return false;
        // Discarded, the edits stay one undo step away in that page: the
        // reload after the conversion keeps its history.
    }
    // A file that an earlier conversion wrote (this page's, by its stamp,
    // or any, by the compiler's header) is replaced without a question;
    // one written by hand is not.
    const std::string path = std::string(output.fn_str());
    const FileStamp now = StampOf(path);
    if (!now.exists || (m_convertedStamp.exists && now == m_convertedStamp) || IsGcmcOutputFile(path))
        return true;
    const int answer = ShowMessageBox(
        wxString::Format(_("File %s was not made by converting %s.\nReplace it with the converted G-code?"), name,
                         source),
        _("Convert"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this);
    return answer == wxYES;
}

void FilePage::OpenConvertedFile(const wxString& path)
{
    m_convertedStamp = StampOf(std::string(path.fn_str()));
    if (PageFrame* frame = FrameOf(this))
        frame->OpenFile(path, true);
}

void FilePage::ConversionFailed(GcmcRunMode mode)
{
    if (mode != kGcmcMacro || m_macroName.empty())
        return;
    const wxString macro = m_macroName;
    m_macroName.clear();
    // Made for this macro and still empty: nothing to keep but the reason.
    Edit* editor = GetEditor();
    if (editor->GetLength() > 0 || editor->IsModified())
        return;
    wxString message = wxString::Format(_("The macro \"%s\" could not be made:"), macro);
    // Its errors and warnings, not the command line nor the summary.
    if (LogWindow* list = GetOutputList())
        for (unsigned i = 0; i < list->GetCount(); ++i) {
            const LogClientData* record = list->GetRecord(i);
            const int kind = record ? record->GetKind() : 0;
            if (kind == Interpreter::LOG_ERROR || kind == Interpreter::LOG_WARNING)
                message += "\n" + list->GetString(i);
        }
    if (PageFrame* frame = FrameOf(this))
        frame->DiscardMacroPage(this, message);
}

void FilePage::MarkDrawingStale()
{
    if (m_viewPanel)
        m_viewPanel->MarkDrawingStale();
}

void FilePage::RunTransformation(std::shared_ptr<DoMathBase> math)
{
    if (GetEditor()->IsLoading())
        return;
    ShowOutputPane();
    m_worker->Transform(std::move(math));
}

wxStyledTextCtrl* FilePage::GetTransformEditor()
{
    return GetEditor();
}

void FilePage::TransformationApplied()
{
    // The drawing no longer shows the text.
    MarkDrawingStale();
}
