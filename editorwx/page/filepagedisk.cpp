// FilePage: the document's file on disk: changes made by other programs,
// reloading, and reopening or saving in another encoding.
#include "page/filepage.h"

#include <wx/bookctrl.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "controls/messagebox.h"
#include "editor/edit.h"
#include "jobs/workingthreads.h"
#include "page/editorpanel.h"
#include "page/encodingchoice.h"

namespace {

wxString ShortName(const Edit& editor)
{
    return wxFileName(editor.GetFileName()).GetFullName();
}

std::string PathOf(const Edit& editor)
{
    return std::string(editor.GetFileName().fn_str());
}

// Brings page to the front of its notebook before it asks something.
void SelectPage(wxWindow* page)
{
    // Only a page whose parent is a notebook control is brought forward; any other parent is left
    // as it is.
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(page->GetParent())) {
        const int index = book->FindPage(page);
        // Skipped when the page is already selected, so no page change happens for nothing.
        if (index != wxNOT_FOUND && index != book->GetSelection())
            book->SetSelection(size_t(index));
    }
}

} // namespace

void FilePage::RememberDiskState()
{
    Edit* editor = GetEditor();
    // A new document has no file to stamp and gets a default-constructed stamp.
    m_diskStamp = editor && !editor->IsNewDocument() ? StampOf(PathOf(*editor)) : FileStamp();
    // Making the acknowledged stamp equal to the disk stamp forgets any change the user kept the
    // edits over.
    m_acknowledgedStamp = m_diskStamp;
}

void FilePage::UpdateFileState()
{
    m_editorPanel->UpdateFileState();
    UpdateTitle();
}

void FilePage::CheckFileOnDisk()
{
    Edit* editor = GetEditor();
    // m_checkingDisk turns away a call that arrives while a question of this check is still open.
    if (!editor || editor->IsNewDocument() || m_checkingDisk)
        return;
    const FileStamp now = StampOf(PathOf(*editor));
    if (now.unknown) // not a change the page can follow: the job or the save says what fails
        return;
    // The file is as last read or written, so the only work left is clearing a not-on-disk mark
    // when the file has come back.
    if (now == m_diskStamp) {
        if (editor->IsNotOnDisk()) { // back as it was
            editor->SetNotOnDisk(false);
            UpdateFileState();
        }
        return;
    }
    // A change already answered or reported is not raised twice; only the next different stamp is.
    if (now == m_acknowledgedStamp)
        return;
    // Questions run a modal loop, in which the watcher may call again.
    m_checkingDisk = true;
    // The stamp is recorded before any question, so a watcher call from inside the modal loop
    // finds the change already seen.
    m_acknowledgedStamp = now;
    const wxString name = ShortName(*editor);
    if (!now.exists) {
        editor->SetNotOnDisk(true);
        AppendOutput(Interpreter::LOG_WARNING,
                     wxString::Format(_("File %s was deleted or renamed: the text is no longer on disk. "
                                        "Save it to keep it."),
                                      editor->GetFileName()),
                     -1);
        ShowOutputPane();
    } else if (!editor->IsModified()) {
        // An unmodified document follows the disk without asking, and the message appears only
        // when the reload succeeded.
        if (ReloadFromDisk()) {
            AppendOutput(
                Interpreter::LOG_INFO,
                wxString::Format(_("File %s was changed on disk and has been reloaded."), editor->GetFileName()), -1);
            ShowOutputPane();
        }
    } else {
        SelectPage(this);
        const int answer = ShowMessageBox(wxString::Format(_("File %s was changed by another program.\n"
                                                             "Reload it and lose your changes, or keep your text?"),
                                                           name),
                                          _("File changed on disk"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this,
                                          _("Reload (lose my changes)"), _("Keep mine"));
        if (answer == wxYES) {
            ReloadFromDisk();
        } else {
            // The edits stay; the next save asks before it overwrites.
            editor->SetNotOnDisk(false);
        }
    }
    // This runs after every branch and before the guard is released, so the toolbar and tab show
    // the outcome of any answer.
    UpdateFileState();
    m_checkingDisk = false;
}

bool FilePage::ReloadFromDisk(bool keepHistory)
{
    Edit* editor = GetEditor();
    if (!editor || editor->IsNewDocument())
        return false;
    // The page's jobs are stopped before the text is replaced under them.
    m_worker->Stop();
    // This is taken before the reload, which may reset the history.
    const bool hadHistory = editor->CanUndo() || editor->CanRedo();
    const bool read = keepHistory ? editor->ReloadKeepingHistory() : editor->ReloadFile();
    if (read) {
        // Only a successful read becomes the new known disk state; a failed one leaves the old
        // stamps in place.
        RememberDiskState();
        // With undo history and keepHistory false, historyLost is true and the output pane says
        // the history starts anew. A reload with keepHistory never reports a loss.
        AfterTextRead(hadHistory && !keepHistory);
    }
    UpdateFileState();
    return read;
}

void FilePage::AfterTextRead(bool historyLost)
{
    MarkDrawingStale();
    if (!historyLost)
        return;
    AppendOutput(Interpreter::LOG_INFO,
                 wxString::Format(_("The undo history of %s starts anew: the text was read from the file again."),
                                  ShortName(*GetEditor())),
                 -1);
    ShowOutputPane();
}

bool FilePage::ConfirmOverwrite()
{
    Edit* editor = GetEditor();
    const FileStamp now = StampOf(PathOf(*editor));
    // A missing file, an unreadable stamp, or the stamp last seen all lead to a write without
    // asking.
    if (!now.exists || now.unknown || now == m_diskStamp)
        return true;
    const int answer =
        ShowMessageBox(wxString::Format(_("File %s was changed on disk since it was opened or last saved.\n"
                                          "Overwrite it with this text?"),
                                        ShortName(*editor)),
                       _("Save file"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this);
    return answer == wxYES;
}

bool FilePage::ReopenWithEncoding()
{
    Edit* editor = GetEditor();
    if (!editor || editor->IsNewDocument())
        return false;
    FileEncoding chosen;
    // The encoding is asked for first, so a cancelled choice never raises the lose-changes
    // question.
    if (!AskEncoding(this, _("Reopen with encoding"), editor->GetFileEncoding(), chosen))
        return false;
    if (editor->IsModified()) {
        const int answer = ShowMessageBox(
            wxString::Format(_("File %s is not saved!\nReopen it and lose your changes?"), ShortName(*editor)),
            _("Reopen with encoding"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this);
        if (answer != wxYES)
            return false;
    }
    m_worker->Stop();
    const bool hadHistory = editor->CanUndo() || editor->CanRedo();
    // On failure the stamps stay as they were and nothing is reported as lost.
    if (!editor->ReloadFile(&chosen)) {
        ShowMessageBox(wxString::Format(_("File %s can not be read as %s."), ShortName(*editor),
                                        wxString::FromUTF8(EncodingShownName(chosen))),
                       _("Reopen with encoding"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    RememberDiskState();
    // A reopen never keeps the undo history, so any history there was is reported lost.
    AfterTextRead(hadHistory);
    UpdateFileState();
    return true;
}

bool FilePage::SaveWithEncoding()
{
    Edit* editor = GetEditor();
    // Refused while the editor still reads the file.
    if (!editor || editor->IsLoading())
        return false;
    FileEncoding chosen;
    if (!AskEncoding(this, _("Save with encoding"), editor->GetFileEncoding(), chosen))
        return false;
    const FileEncoding previous = editor->GetFileEncoding();
    // The chosen encoding is put on the editor before the save and restored below when nothing was
    // saved. A cancelled or failed save therefore leaves the document's encoding unchanged.
    editor->SetFileEncoding(chosen);
    bool saved;
    // A never-saved document needs a name, so it goes through the save-as path of QuerySave.
    if (editor->IsNewDocument()) {
        saved = QuerySave(false, true);
    } else {
        // Written even when unmodified: the bytes change.
        m_worker->Stop();
        saved = WriteDocument();
    }
    if (!saved)
        editor->SetFileEncoding(previous);
    UpdateFileState();
    return saved;
}
