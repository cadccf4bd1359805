// The postprocessing definition used for GCMC conversion. The preferences
// reset it whenever they are loaded; the conversion reads its file on first use.
#pragma once

#include <wx/string.h>

struct PostprocessingDefinition {
    bool loaded = false; // read from its file
    int precision = 4;
    wxString prologueFile;
    wxString epilogueFile;
    wxString startText = "G90 G80 G21 G49\n";
    wxString endText = "M30\n";
    wxString description = "Default preprocessor";
    wxString fileExtension = "nc";
};
