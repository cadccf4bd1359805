#include "page/savefiledialog.h"

#include <wx/filedlg.h>

namespace {

SaveFileDialogHook::Handler& Hook()
{
    static SaveFileDialogHook::Handler hook;
    return hook;
}

} // namespace

wxString AskSaveFileName(wxWindow* parent, const wxString& title, const wxString& defaultFile,
                         const wxString& filter)
{
    if (Hook())
        return Hook()(title, defaultFile, filter);
    wxFileDialog dialog(parent, title, wxString(), defaultFile, filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

SaveFileDialogHook::SaveFileDialogHook(Handler handler) : m_previous(std::move(Hook()))
{
    Hook() = std::move(handler);
}

SaveFileDialogHook::~SaveFileDialogHook()
{
    Hook() = std::move(m_previous);
}
