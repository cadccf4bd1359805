// The last search of any editor.
#pragma once

#include <wx/string.h>

struct FindSettings {
    enum Flags { DOWN = 1, WHOLE_WORD = 2, MATCH_CASE = 4 };

    int flags = DOWN; // a first search runs down from the caret
    wxString findText;
    wxString replaceText;
};
