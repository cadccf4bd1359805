/*
 * Asks for the path to save to. While a SaveFileDialogHook is installed, the hook answers instead
 * of the dialog; otherwise a modal save dialog runs and gives an empty string on cancel.
 */
#include "page/savefiledialog.h"

#include <wx/filedlg.h>

wxString AskSaveFileName(wxWindow* parent, const wxString& title, const wxString& defaultFile, const wxString& filter)
{
    // The hook is looked up on every call, so a scoped hook in a test replaces the dialog only
    // while it lives.
    if (SaveFileDialogHook::Current())
        return SaveFileDialogHook::Current()(title, defaultFile, filter);
    wxFileDialog dialog(parent, title, wxString(), defaultFile, filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}
