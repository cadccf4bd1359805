// A kind of document the editor knows: its file-name patterns, lexer and styles.
#pragma once

#include <vector>

#include <wx/string.h>

#include "prefs/styleinfo.h"

enum FileTypeKind {
    FILETYPE_ALL = 0,
    FILETYPE_GCODE = 1,
    FILETYPE_GCMC = 2,
    FILETYPE_JSON = 3,
};

// Lexer ids of the editing component.
enum {
    LEXER_NONE = 0,
    LEXER_JSON = 120,
    LEXER_GCODE = 200,
    LEXER_GCMC = 201,
};

struct FileTypeInfo {
    wxString name;       // "ALL", "GCODE", "GCMC", "JSON"; the key of the type in themes
    wxString styleFile;  // style file in the preferences directory; empty: built-in styles
    wxString extensions; // patterns separated by ";", e.g. "*.ngc; *.nc; *.cnc"
    int kind = FILETYPE_ALL;
    int lexer = LEXER_NONE;
    std::vector<StyleInfo> styles; // filled by Preferences::EnsureStylesLoaded
    bool loaded = false;
};
