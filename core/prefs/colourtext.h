// Colours as the preference files write them: a colour name of the toolkit's
// colour database ("BLACK", "LIGHT GREY", ...) or "#" and six hex digits.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/string.h>

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

// The colour the text names, or nothing when the text is no colour.
// Names are matched without regard to case, as the toolkit does.
std::optional<Rgba> ParseColourText(const wxString& text);

// "#RRGGBB" in upper-case hex digits.
wxString ColourToText(const Rgba& colour);
