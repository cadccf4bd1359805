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

// What a macro file may be before it is read: the XML reader recurses once
// per element level, so a deep file would overflow the stack.
constexpr std::size_t kMaxMacroFileBytes = 4u << 20;
constexpr int kMaxMacroElementDepth = 64;

// Appends the macros of text to macros. language: the interface language's
// code ("ru"), empty for English; "name_ru" and "desc_ru" are then read as
// well, and of "name" and "name_ru" the later one in the file wins. Throws
// MacroFileError for an empty text ("Empty macros file", translated), a
// text over the size or depth limit and for malformed XML (the XML
// reader's message).
// A macro that cannot be offered safely is left out, with one line about it
// (translated) added to skipped: no name, text that is not UTF-8, a ref
// that is no GCMC name, an include with a quote or line break, a default or
// list value that could not go into the code as one value, a range that
// cannot be used (MacroRange: on an argument that is no number, a bound
// that is no number, a flag other than "yes" or "no", no value inside) or a
// default value outside its range.
void ParseMacrosText(std::string text, const wxString& language, std::vector<Macro>& macros,
                     std::vector<wxString>* skipped = nullptr);

// The deepest element nesting of an XML text, read without parsing it
// (comments, CDATA, declarations and quoted attribute values skipped).
// Stops counting once limit is passed.
int XmlElementDepth(const std::string& text, int limit);
