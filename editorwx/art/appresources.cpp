/*
 * Builds the program's icons and logo from the PNG compiled into the program. The PNG is decoded
 * into an image and scaled with high quality to each square size asked for. The logo is read from
 * a file under the data paths when possible.
 */
#include "art/appresources.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "art/appicondata.h"
#include "prefs/apppaths.h"

namespace {

// Decodes on every call; a PNG that fails to decode gives an invalid image, and AppIcon then
// returns an empty icon.
wxImage AppIconImage()
{
    wxMemoryInputStream stream(AppIconPngData(), AppIconPngSize());
    wxImage image;
    image.LoadFile(stream, wxBITMAP_TYPE_PNG);
    return image;
}

wxImage Scaled(const wxImage& image, int size)
{
    // Only the width is compared, so the image is taken to be square.
    if (!image.IsOk() || image.GetWidth() == size)
        return image;
    return image.Scale(size, size, wxIMAGE_QUALITY_HIGH);
}

} // namespace

wxIcon AppIcon(int size)
{
    wxIcon icon;
    const wxImage image = Scaled(AppIconImage(), size);
    if (image.IsOk())
        icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

wxIconBundle AppIconBundle()
{
    wxIconBundle bundle;
    // Decoded once, then scaled separately for each of the six sizes.
    const wxImage image = AppIconImage();
    for (int size : {16, 24, 32, 48, 64, 128}) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(Scaled(image, size)));
        bundle.AddIcon(icon);
    }
    return bundle;
}

wxBitmap LogoPicture(const AppPaths* paths)
{
    if (paths) {
        const wxString file = paths->GetResourcePath("logosign.png");
        if (wxFileName::FileExists(file)) {
            wxLogNull quiet; // a broken file falls back to the icon
            wxImage image;
            if (image.LoadFile(file, wxBITMAP_TYPE_PNG))
                return wxBitmap(image);
        }
    }
    // The fallback is the icon at the size the PNG itself has.
    return wxBitmap(AppIconImage());
}
