// Loads the macro library: the ".xml" files directly in the macros folder,
// in the order of their names.
#pragma once

#include <vector>

#include <wx/string.h>

#include "macros/macro.h"

struct MacroLoadResult {
    bool ok = true;
    // Why loading stopped (translated); shown with the caption "Close abort".
    wxString failure;
};

// Empties macros and fills it from folder. The first file that cannot be
// opened or read as macros, or a folder that cannot be listed, stops the
// loading: the macros read before stay, later files are not read.
MacroLoadResult LoadMacros(const wxString& folder, const wxString& language,
                           std::vector<Macro>& macros);

// The ".xml" files (extension in this case exactly) directly in folder,
// regular files only, ordered by name in plain character order. False when
// the folder cannot be listed.
bool ListMacroFiles(const wxString& folder, std::vector<wxString>& files);
