// Help → "User manual": the offline manual shipped in the resources folder,
// in the interface language when it has one, opened in the desktop's
// browser or, where no browser starts, in a window of the program's own.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace UserManual {

// resources[/language]/manual/index.html of the application's paths.
wxString IndexPath();
// Opens the manual; a missing manual is reported in a message box. Returns
// whether the manual was shown.
bool Open(wxWindow* parent);

} // namespace UserManual
