/*
 * Message boxes either answer from the installed hook or show the toolkit dialog centred on the
 * parent.
 */
#include "controls/messagebox.h"

#include <wx/msgdlg.h>

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    if (MessageBoxHook::Current())
        return MessageBoxHook::Current()(text, caption, style);
    return wxMessageBox(text, caption, style | wxCENTRE, parent);
}

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent,
                   const wxString& yesLabel, const wxString& noLabel)
{
    if (MessageBoxHook::Current())
        return MessageBoxHook::Current()(text, caption, style);
    wxMessageDialog dialog(parent, text, caption, style | wxCENTRE);
    dialog.SetYesNoLabels(yesLabel, noLabel);
    // The dialog returns wxID_ codes, mapped here to the wxYES/wxNO/wxOK/wxCANCEL answers that
    // wxMessageBox gives; any other result counts as cancel.
    switch (dialog.ShowModal()) {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_OK:
        return wxOK;
    default:
        return wxCANCEL;
    }
}
