// One macro of the library: a piece of GCMC code with named parameters, as
// its XML file describes it, and the values the user last confirmed.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

// One entry of a "list" argument's choice.
struct MacroListEntry {
    std::string value; // what goes into the code
    wxString name;     // what the choice shows
};

// The values a scalar argument takes, from the attributes "min", "max"
// (bounds, included unless "min_open" or "max_open" is "yes") and
// "integer" ("yes": whole numbers only). The bounds keep the file's text,
// for the messages.
struct MacroRange {
    std::string min, max; // empty: no bound
    bool minOpen = false;
    bool maxOpen = false;
    bool integer = false;
    bool malformed = false; // an attribute the loader could not read

    bool IsSet() const { return !min.empty() || !max.empty() || integer; }
};

struct MacroArgument {
    std::string ref;      // the GCMC variable
    wxString name;        // the label in the dialog
    wxString desc;        // tooltip, and comment in the generated code
    std::string defvalue; // the file's default, then the last confirmed value
    std::string type;     // "list", "scalar" or anything else (plain text)
    std::string value;    // the value used for the code
    std::vector<MacroListEntry> list;
    MacroRange range; // scalar arguments only

    bool IsList() const { return type == "list"; }
    bool IsScalar() const { return type == "scalar"; }
    // value, or defvalue when value is empty.
    const std::string& Effective() const { return value.empty() ? defvalue : value; }
};

struct Macro {
    wxString name;     // menu label and dialog title
    wxString desc;     // may be empty
    wxString gcmc;     // the GCMC source, relative to the macros folder
    wxString image;    // picture, relative to the macros folder; may be empty
    wxString function; // the call inserted after the assignments; may be empty
    wxString include;  // the GCMC file the inserted code includes; may be empty
    std::vector<MacroArgument> arguments;
};
