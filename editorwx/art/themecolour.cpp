/*
 * Maps theme keys to toolkit colours: from the installed table when there is one, and from the
 * built-in defaults otherwise.
 */
#include "art/themecolour.h"

#include "prefs/themecolours.h"

namespace {

// Not owned: Use only stores the pointer.
ThemeColours* active = nullptr;

wxColour ToColour(const Rgba& c)
{
    return wxColour(c.r, c.g, c.b, c.a);
}

} // namespace

void ActiveTheme::Use(ThemeColours* colours)
{
    active = colours;
}

ThemeColours* ActiveTheme::Current()
{
    return active;
}

wxColour ThemeColour(const char* key)
{
    if (active) {
        const ThemeColourEntry& entry = active->Colour(wxString(key));
        return entry.valid ? ToColour(entry.rgba) : wxColour();
    }
    const int index = ThemeColours::IndexOf(key);
    // An unknown key asserts and gives an invalid colour.
    wxCHECK_MSG(index >= 0, wxColour(), wxString("unknown theme colour key ") + key);
    return ToColour(ThemeColours::DefaultColour(index));
}
