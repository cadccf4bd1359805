// Builds a bitmap from a two-colour XPM image, with its drawing colour
// replaced.
#pragma once

#include <wx/bitmap.h>

class wxColour;

// The image with the drawing colour (line 1, pixel character space) set to
// colour. An invalid colour, or an image of 124 lines or more, keeps the
// image's own colours. User-interface thread only.
wxBitmap RecolourXpm(const char* const* xpm, const wxColour& colour);
