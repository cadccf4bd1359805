// How the editor shows one lexer style of a file type.
#pragma once

#include <wx/string.h>

struct StyleInfo {
    int styleNumber = -1; // -1: the style is not applied
    wxString fclr;        // colour name or "#RRGGBB"
    wxString bclr;        // likewise; empty keeps the background
    wxString fontname;    // empty: the toolkit's default face
    int fontsize = 10;    // points
    bool bold = false;
    bool italic = false;
    int letterCase = 0;             // 0 mixed
    const char* keywords = nullptr; // keyword list handed to the lexer, or none
};
