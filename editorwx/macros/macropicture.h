// A macro's picture for the dialogs.
#pragma once

#include <wx/bitmap.h>

class AppPaths;
struct Macro;

// The picture found under the data paths as MacroImagePath says, or an
// invalid bitmap without paths, when the macro has none or it cannot be
// loaded.
wxBitmap LoadMacroPicture(const AppPaths* paths, const Macro& macro);
