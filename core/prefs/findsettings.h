// The last search of any editor.
#pragma once

#include <wx/string.h>

struct FindSettings {
    enum Flags { DOWN = 1, WHOLE_WORD = 2, MATCH_CASE = 4 };

    int flags = 0;
    wxString findText;
    wxString replaceText;
};
