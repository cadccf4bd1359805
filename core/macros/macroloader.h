// Loads the macro library: the ".xml" files directly in the macros folder,
// in the order of their names.
#pragma once

#include <vector>

#include <wx/string.h>

#include "macros/macro.h"

struct MacroLoadResult {
    bool ok = true;
    // What went wrong (translated), one line per broken file ("PATH: why")
    // or left-out macro; shown with the caption "Close abort".
    wxString failure;
};

// Empties macros and fills it from folder. A file that cannot be opened or
// read as macros is named in the failure and the other files are read all
// the same; a folder that cannot be listed gives no macros.
MacroLoadResult LoadMacros(const wxString& folder, const wxString& language, std::vector<Macro>& macros);

// The ".xml" files (extension in this case exactly) directly in folder,
// regular files only, ordered by name in plain character order. False when
// the folder cannot be listed.
bool ListMacroFiles(const wxString& folder, std::vector<wxString>& files);
