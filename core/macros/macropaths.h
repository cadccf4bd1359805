// Where a macro's files are: its picture (looked for in the language's
// subfolder of the macros folder first) and its GCMC source.
#pragma once

#include <wx/string.h>

#include "macros/macro.h"

class AppPaths;

// macroses/<language>/image when that file exists, else macroses/image;
// empty when the macro has no picture.
wxString MacroImagePath(const AppPaths& paths, const Macro& macro);

// macroses/gcmc (never in a language folder).
wxString MacroSourcePath(const AppPaths& paths, const Macro& macro);
