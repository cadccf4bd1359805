#include "controls/messagebox.h"

#include <wx/msgdlg.h>

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    if (MessageBoxHook::Current())
        return MessageBoxHook::Current()(text, caption, style);
    return wxMessageBox(text, caption, style | wxCENTRE, parent);
}

