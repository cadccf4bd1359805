// The art provider of the program's small monochrome icons, painted in the
// theme colour that the art client asks for. The main frame places it on top
// of the toolkit's provider stack; ids it does not know fall through to the
// next provider.
#pragma once

#include <wx/artprov.h>

#include "art/artids.h"

class ExArtProvider : public wxArtProvider {
public:
    ExArtProvider();
    ~ExArtProvider() override;

    // Pushes a new provider on top of the stack (it is owned by the stack
    // from then on) unless one is already there.
    static void Install();
    // The toolkit keeps the bitmaps it was given; after a theme change this
    // drops them so that the next requests are painted in the new colours.
    static void ForgetCachedBitmaps();

    // The icon for an id and client in the colours of this moment, or an
    // invalid bitmap for an id the program has no icon for. The size is not
    // used.
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
};
