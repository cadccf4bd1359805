// Running a macro of the library: its parameter dialog, then the target
// document (a new one, or the current file page), then either the GCMC text
// (assignments and call, or the whole source) added to the document, or the
// GCMC compiler run on the macro's source with the values as definitions,
// whose G-code the page inserts at the caret.
#pragma once

#include <vector>

#include <wx/string.h>

#include "macros/macro.h"

class DocumentHost;
class Edit;

// Does nothing for an index outside macros.
void RunMacro(DocumentHost& frame, std::vector<Macro>& macros, int index);

// The GCMC text of a filled macro into editor, as one undo step: the
// include line at the top unless it is there, the assignments and call at
// the end, and for a macro without a function its whole source after them.
void InsertMacroGcmc(Edit& editor, const Macro& macro, const wxString& source);

// A new file name for one compiler run's output, in the process's private
// temporary folder; empty when that folder could not be made.
wxString NewMacroOutputPath();
