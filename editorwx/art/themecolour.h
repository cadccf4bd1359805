// The theme colour table as toolkit colours: windows read their colours
// through this by key (one of the 50 keys of the table).
#pragma once

#include <wx/colour.h>

// The colour of a key in the current theme. With no preferences installed,
// the built-in colour of the key. A theme entry the colour parser did not
// accept gives an invalid colour.
wxColour ThemeColour(const char* key);
