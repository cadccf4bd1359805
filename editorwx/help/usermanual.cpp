#include "help/usermanual.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "controls/desktoplauncher.h"
#include "controls/messagebox.h"
#include "prefs/apppaths.h"

namespace UserManual {

// The pages link to each other and show their pictures in the same window;
// each page names its character set in the form the viewer reads.
wxHtmlWindow* ShowInViewer(wxWindow* parent, const wxString& path)
{
    wxFrame* frame = new wxFrame(parent, wxID_ANY, _("User manual"), wxDefaultPosition, wxSize(900, 700));
    wxHtmlWindow* html =
        new wxHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow");
    html->LoadFile(wxFileName(path));
    frame->Show();
    return html;
}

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
    {
        // A desktop without a working browser is no error of the user's:
        // the manual shows in the program's own viewer instead, without a
        // message box about the browser.
        wxLogNull quiet;
        if (DesktopLauncher::OpenWebPage(wxFileName::FileNameToURL(wxFileName(path))))
            return true;
    }
    ShowInViewer(parent, path);
    return true;
}

} // namespace UserManual
