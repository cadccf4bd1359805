#include "art/xpmrecolour.h"

#include <cstdio>

#include <wx/colour.h>

namespace {

// Lines of the scratch copy: header, colours and rows.
constexpr int kScratchLines = 124;

const char* g_scratch[kScratchLines];
char g_colourLine[32];

// Header "width height colours chars-per-pixel": the number of lines.
int XpmLineCount(const char* header)
{
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
    if (std::sscanf(header, "%d %d %d %d", &width, &height, &colours, &charsPerPixel) != 4)
        return kScratchLines;
    // Example: "16 16 2 1" gives 1 + 2 + 16 = 19 lines. A header that cannot be read gives
    // kScratchLines, which the caller rejects.
    return 1 + colours + height;
}

} // namespace

wxBitmap RecolourXpm(const char* const* xpm, const wxColour& colour)
{
    if (!colour.IsOk())
        return wxBitmap(xpm);
    const int lines = XpmLineCount(xpm[0]);
    if (lines >= kScratchLines || lines < 3)
        return wxBitmap(xpm);

    for (int i = 0; i < lines; ++i)
        g_scratch[i] = xpm[i];
    // Red 255, 0, 0 gives "  c #FF0000".
    std::snprintf(g_colourLine, sizeof g_colourLine, "  c #%02X%02X%02X", unsigned(colour.Red()),
                  unsigned(colour.Green()), unsigned(colour.Blue()));
    g_scratch[1] = g_colourLine;
    return wxBitmap(g_scratch);
}
