#include "help/usermanual.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>

#include "controls/desktoplauncher.h"
#include "controls/messagebox.h"
#include "prefs/apppaths.h"

namespace UserManual {

namespace {

// The manual in an HTML window: its pages link to each other and show
// their pictures there too.
void ShowInWindow(wxWindow* parent, const wxString& path)
{
    wxFrame* frame = new wxFrame(parent, wxID_ANY, _("User manual"), wxDefaultPosition, wxSize(900, 700));
    wxHtmlWindow* html =
        new wxHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow");
    html->LoadFile(wxFileName(path));
    frame->Show();
}

} // namespace

wxString IndexPath(const AppPaths* paths)
{
    return paths ? paths->GetResourcePath("manual/index.html") : wxString();
}

bool Open(wxWindow* parent, const AppPaths* paths)
{
    const wxString path = IndexPath(paths);
    if (path.empty() || !wxFileName::FileExists(path)) {
        ShowMessageBox(wxString::Format(_("The user manual is not installed: %s"), path), _("Message"), wxOK, parent);
        return false;
    }
    if (DesktopLauncher::OpenWebPage(wxFileName::FileNameToURL(wxFileName(path))))
        return true;
    ShowInWindow(parent, path);
    return true;
}

} // namespace UserManual
