// The theme colour table as toolkit colours: windows read their colours
// through this by key (one of the 50 keys of the table).
#pragma once

#include <wx/colour.h>

class ThemeColours;

// The colours windows are drawn with, like the toolkit's system colours:
// the application context installs its preferences' table here (and takes
// it away before the preferences go).
namespace ActiveTheme {
void Use(ThemeColours* colours);
ThemeColours* Current();
} // namespace ActiveTheme

// The colour of a key in the active theme. With no table installed, the
// built-in colour of the key. A theme entry the colour parser did not accept
// gives an invalid colour.
wxColour ThemeColour(const char* key);
