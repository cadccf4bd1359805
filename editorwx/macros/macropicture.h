// A macro's picture for the dialogs.
#pragma once

#include <wx/bitmap.h>

struct Macro;

// The picture found as MacroImagePath says, or an invalid bitmap when the
// macro has none or it cannot be loaded.
wxBitmap LoadMacroPicture(const Macro& macro);
