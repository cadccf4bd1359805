// Help → "User manual": the offline manual shipped in the resources folder,
// in the interface language when it has one, opened in the desktop's
// browser or, where no browser starts, in a window of the program's own.
#pragma once

#include <wx/string.h>

class AppPaths;
class wxHtmlWindow;
class wxWindow;

namespace UserManual {

// resources[/language]/manual/index.html of the data paths; empty without.
wxString IndexPath(const AppPaths* paths);
// Opens the manual; a missing manual is reported in a message box. Returns
// whether the manual was shown.
bool Open(wxWindow* parent, const AppPaths* paths);
// The program's own viewer: a window of its own showing the page at path
// (the fallback of Open); its HTML view.
wxHtmlWindow* ShowInViewer(wxWindow* parent, const wxString& path);

} // namespace UserManual
