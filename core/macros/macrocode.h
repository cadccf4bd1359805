// What a filled macro becomes: GCMC text for a GCMC document, or the
// definitions for the GCMC compiler when its G-code is wanted.
#pragma once

#include <string>

#include <wx/string.h>

#include "macros/macro.h"

// One line per argument "ref=value; //desc" (the name when the argument has
// no description), an empty line, then "function;" when the macro has a
// function.
wxString MacroAssignments(const Macro& macro);

// The line that includes the macro's include file, "include(\"NAME\");\n",
// or empty when the macro has none.
wxString MacroIncludeLine(const Macro& macro);

// The compiler definitions, one argument of the compiler (behind
// "--define="): "ref=value;" for every argument, in order.
std::string MacroDefines(const Macro& macro);
