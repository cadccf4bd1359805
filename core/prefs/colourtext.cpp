/*
 * Converts colour text of the preference files to RGB and back. ParseColourText first tries the
 * "#RRGGBB" form, reading each pair of hex digits through HexDigit. Otherwise it upper-cases the
 * text and looks it up in the fixed name table. The alpha of a result is always 255. ColourToText
 * writes only the hex form, so a named colour that is read and written back comes out as
 * "#RRGGBB", and alpha is dropped.
 */
#include "prefs/colourtext.h"

#include <cstring>

namespace {

// One row of the name table: an upper-case name and its red, green and blue bytes.
struct NamedColour {
    const char* name;
    std::uint8_t r, g, b;
};

// The toolkit's standard colour database, so that a name means here what it
// means when the GUI turns the same text into a colour.
const NamedColour kNamedColours[] = {
    {"AQUAMARINE", 112, 219, 147},
    {"BLACK", 0, 0, 0},
    {"BLUE", 0, 0, 255},
    {"BLUE VIOLET", 159, 95, 159},
    {"BROWN", 165, 42, 42},
    {"CADET BLUE", 95, 159, 159},
    {"CORAL", 255, 127, 0},
    {"CORNFLOWER BLUE", 66, 66, 111},
    {"CYAN", 0, 255, 255},
    {"DARK GREY", 47, 47, 47},
    {"DARK GRAY", 47, 47, 47},
    {"DARK GREEN", 47, 79, 47},
    {"DARK OLIVE GREEN", 79, 79, 47},
    {"DARK ORCHID", 153, 50, 204},
    {"DARK SLATE BLUE", 107, 35, 142},
    {"DARK SLATE GREY", 47, 79, 79},
    {"DARK TURQUOISE", 112, 147, 219},
    {"DIM GREY", 84, 84, 84},
    {"FIREBRICK", 142, 35, 35},
    {"FOREST GREEN", 35, 142, 35},
    {"GOLD", 204, 127, 50},
    {"GOLDENROD", 219, 219, 112},
    {"GREY", 128, 128, 128},
    {"GRAY", 128, 128, 128},
    {"GREEN", 0, 255, 0},
    {"GREEN YELLOW", 147, 219, 112},
    {"INDIAN RED", 79, 47, 47},
    {"KHAKI", 159, 159, 95},
    {"LIGHT BLUE", 191, 216, 216},
    {"LIGHT GREY", 192, 192, 192},
    {"LIGHT GRAY", 192, 192, 192},
    {"LIGHT MAGENTA", 255, 119, 255},
    {"LIGHT STEEL BLUE", 143, 143, 188},
    {"LIME GREEN", 50, 204, 50},
    {"MAGENTA", 255, 0, 255},
    {"MAROON", 142, 35, 107},
    {"MEDIUM AQUAMARINE", 50, 204, 153},
    {"MEDIUM BLUE", 50, 50, 204},
    {"MEDIUM FOREST GREEN", 107, 142, 35},
    {"MEDIUM GOLDENROD", 234, 234, 173},
    {"MEDIUM GREY", 100, 100, 100},
    {"MEDIUM ORCHID", 147, 112, 219},
    {"MEDIUM SEA GREEN", 66, 111, 66},
    {"MEDIUM SLATE BLUE", 127, 0, 255},
    {"MEDIUM SPRING GREEN", 127, 255, 0},
    {"MEDIUM TURQUOISE", 112, 219, 219},
    {"MEDIUM VIOLET RED", 219, 112, 147},
    {"MIDNIGHT BLUE", 47, 47, 79},
    {"NAVY", 35, 35, 142},
    {"ORANGE", 204, 50, 50},
    {"ORANGE RED", 255, 0, 127},
    {"ORCHID", 219, 112, 219},
    {"PALE GREEN", 143, 188, 143},
    {"PINK", 255, 192, 203},
    {"PLUM", 234, 173, 234},
    {"PURPLE", 176, 0, 255},
    {"RED", 255, 0, 0},
    {"SALMON", 111, 66, 66},
    {"SEA GREEN", 35, 142, 107},
    {"SIENNA", 142, 107, 35},
    {"SKY BLUE", 50, 153, 204},
    {"SLATE BLUE", 0, 127, 255},
    {"SPRING GREEN", 0, 255, 127},
    {"STEEL BLUE", 35, 107, 142},
    {"TAN", 219, 147, 112},
    {"THISTLE", 216, 191, 216},
    {"TURQUOISE", 173, 234, 234},
    {"VIOLET", 79, 47, 79},
    {"VIOLET RED", 204, 50, 153},
    {"WHEAT", 216, 216, 191},
    {"WHITE", 255, 255, 255},
    {"YELLOW", 255, 255, 0},
    {"YELLOW GREEN", 153, 204, 50},
};

// Gives the value 0 to 15 of one hex digit of either case, or -1 for any other character, which
// the caller treats as a failed parse.
int HexDigit(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    if (v >= '0' && v <= '9')
        return int(v - '0');
    if (v >= 'a' && v <= 'f')
        return int(v - 'a' + 10);
    if (v >= 'A' && v <= 'F')
        return int(v - 'A' + 10);
    return -1;
}

} // namespace

std::optional<Rgba> ParseColourText(const wxString& text)
{
    // Only text of exactly seven characters starting with "#" takes this branch; "#12345" or
    // "#1234567" fall through to the name lookup, which has no names with "#", and give nothing.
    if (text.length() == 7 && text[0] == '#') {
        int digits[6];
        for (size_t i = 0; i < 6; ++i) {
            digits[i] = HexDigit(text[i + 1]);
            if (digits[i] < 0)
                return std::nullopt;
        }
        Rgba c;
        // Each pair is the high digit times 16 plus the low digit: "#1A2b3C" gives r = 1*16+10 =
        // 26, g = 2*16+11 = 43, b = 3*16+12 = 60.
        c.r = std::uint8_t(digits[0] * 16 + digits[1]);
        c.g = std::uint8_t(digits[2] * 16 + digits[3]);
        c.b = std::uint8_t(digits[4] * 16 + digits[5]);
        return c;
    }
    // Every table name is upper-case, so upper-casing makes the match case-blind: "light grey"
    // finds "LIGHT GREY". The first match in table order wins.
    const wxString upper = text.Upper();
    for (const NamedColour& n : kNamedColours) {
        if (upper == n.name) {
            Rgba c;
            c.r = n.r;
            c.g = n.g;
            c.b = n.b;
            return c;
        }
    }
    return std::nullopt;
}

wxString ColourToText(const Rgba& colour)
{
    // Writes two upper-case hex digits per channel: r 26, g 43, b 60 give "#1A2B3C".
    return wxString::Format("#%02X%02X%02X", colour.r, colour.g, colour.b);
}
