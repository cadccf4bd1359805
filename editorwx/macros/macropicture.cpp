/*
 * Loads a macro's picture file into a bitmap. Each failing step gives an invalid bitmap: no paths,
 * no image path, no file on disk, or an image that does not decode.
 */
#include "macros/macropicture.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

#include "macros/macropaths.h"
#include "prefs/apppaths.h"

wxBitmap LoadMacroPicture(const AppPaths* paths, const Macro& macro)
{
    if (!paths)
        return wxBitmap();
    const wxString path = MacroImagePath(*paths, macro);
    if (path.empty() || !wxFileExists(path))
        return wxBitmap();
    wxLogNull quiet; // a picture that does not load is simply not shown
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_ANY))
        return wxBitmap();
    return wxBitmap(image);
}
