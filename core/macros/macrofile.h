// Reads the macros of one macro file (UTF-8 XML): every "macros" element of
// the first top-level "macroses" element, in document order.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <wx/string.h>

#include "macros/macro.h"

// A file that cannot be read as macros; what() is the text shown to the
// user (UTF-8).
class MacroFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Appends the macros of text to macros. language: the interface language's
// code ("ru"), empty for English; "name_ru" and "desc_ru" are then read as
// well, and of "name" and "name_ru" the later one in the file wins. Throws
// MacroFileError for an empty text ("Empty macros file", translated) and
// for malformed XML (the XML reader's message).
void ParseMacrosText(std::string text, const wxString& language, std::vector<Macro>& macros);
