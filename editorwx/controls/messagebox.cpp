#include "controls/messagebox.h"

#include <wx/msgdlg.h>

namespace {

MessageBoxHook::Handler& Hook()
{
    static MessageBoxHook::Handler hook;
    return hook;
}

} // namespace

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    if (Hook())
        return Hook()(text, caption, style);
    return wxMessageBox(text, caption, style | wxCENTRE, parent);
}

MessageBoxHook::MessageBoxHook(Handler handler) : m_previous(std::move(Hook()))
{
    Hook() = std::move(handler);
}

MessageBoxHook::~MessageBoxHook()
{
    Hook() = std::move(m_previous);
}
