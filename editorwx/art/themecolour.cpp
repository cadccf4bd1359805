#include "art/themecolour.h"

#include "prefs/preferences.h"

namespace {

wxColour ToColour(const Rgba& c)
{
    return wxColour(c.r, c.g, c.b, c.a);
}

} // namespace

wxColour ThemeColour(const char* key)
{
    if (Preferences* prefs = Preferences::Get()) {
        const ThemeColourEntry& entry = prefs->Colours().Colour(wxString(key));
        return entry.valid ? ToColour(entry.rgba) : wxColour();
    }
    const int index = ThemeColours::IndexOf(key);
    wxCHECK_MSG(index >= 0, wxColour(), wxString("unknown theme colour key ") + key);
    return ToColour(ThemeColours::DefaultColour(index));
}
