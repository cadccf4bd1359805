/*
 * Resolves a macro's picture and GCMC source to paths under the macros folder, taking the picture
 * from the language's subfolder when that file exists.
 */
#include "macros/macropaths.h"

#include <wx/filefn.h>

#include "prefs/apppaths.h"

wxString MacroImagePath(const AppPaths& paths, const Macro& macro)
{
    if (macro.image.empty())
        return wxString();
    const wxString localised = paths.GetMacrosPath(macro.image, true);
    if (wxFileExists(localised))
        return localised;
    return paths.GetMacrosPath(macro.image);
}

wxString MacroSourcePath(const AppPaths& paths, const Macro& macro)
{
    return paths.GetMacrosPath(macro.gcmc);
}
