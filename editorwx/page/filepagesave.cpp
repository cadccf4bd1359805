// FilePage: the save question and saving the document.
#include "context/appcontext.h"
#include "page/filepage.h"

#include <wx/bookctrl.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "controls/messagebox.h"
#include "editor/edit.h"
#include "jobs/workingthreads.h"
#include "page/pageframe.h"
#include "page/savefiledialog.h"
#include "prefs/preferences.h"

namespace {

PageFrame* FrameOf(wxWindow* page)
{
    return dynamic_cast<PageFrame*>(wxGetTopLevelParent(page));
}

} // namespace

bool FilePage::QuerySave(bool askFirst, bool saveAs)
{
    Edit* editor = GetEditor();
    if (!editor)
        return true;
    // (What the stopped jobs still report arrives later; a job started
    // next clears the output and the worker drops it then.)
    m_worker->Stop();
    if (!saveAs && !editor->IsModifiedWritable())
        return true;
    // The text is not all there yet: saving it elsewhere would write a part.
    if (editor->IsLoading())
        return false;

    if (askFirst) {
        const wxString name = wxFileName(editor->GetFileName()).GetFullName();
        const int answer = ShowMessageBox(wxString::Format(_("File %s is not saved!\nSave file before closing?"), name),
                                          _("Save file"), wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
        if (answer == wxCANCEL)
            return false;
        if (answer == wxNO)
            return true;
    }

    if (saveAs || editor->IsNewDocument()) {
        if (!SaveAs())
            return false;
    } else if (editor->IsModifiedWritable()) {
        if (!WriteDocument())
            return false;
    }
    UpdateFileState();
    return true;
}

bool FilePage::WriteDocument()
{
    Edit* editor = GetEditor();
    if (!ConfirmOverwrite())
        return false;
    if (!editor->SaveFile(editor->GetFileName())) {
        if (!editor->WasSaveCancelled())
            ShowMessageBox(_("Text could not be saved!"), _("Close abort"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    RememberDiskState();
    return true;
}

bool FilePage::SaveAs()
{
    Edit* editor = GetEditor();
    wxString filter;
    if (Preferences* preferences = m_context.Prefs()) {
        FileTypeInfo& type = preferences->FileTypeForKind(GetDocumentKind());
        preferences->EnsureStylesLoaded(type);
        filter = preferences->FileDialogFilter(type);
    }
    const wxString path = AskSaveFileName(this, _("Save file as"), editor->GetFileName(), filter);
    if (path.empty())
        return false;
    if (!editor->SaveFile(path)) {
        if (!editor->WasSaveCancelled())
            ShowMessageBox(_("Text could not be saved!"), _("Close abort"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    RememberDiskState();
    // Only a file that was written goes into the history.
    if (PageFrame* frame = FrameOf(this))
        frame->AddFileToHisotyList(path);
    return true;
}

void FilePage::UpdateTitle()
{
    PageFrame* frame = FrameOf(this);
    auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent());
    if (!frame || !book)
        return;
    const int index = book->FindPage(this);
    if (index != wxNOT_FOUND)
        frame->UpdatePageTitle(index);
}

wxString FilePage::GetFileForJob()
{
    Edit* editor = GetEditor();
    // The job reads the file: it must hold what the user sees. A change on
    // disk is followed first; a document never saved has no file of its own
    // (a file of its default name in the working folder is someone else's),
    // so it is saved under a name the user chooses.
    CheckFileOnDisk();
    if (!QuerySave(false, editor->IsNewDocument()))
        return wxString();
    return editor->GetFileName();
}
