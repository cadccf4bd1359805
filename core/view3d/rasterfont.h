// The 8x13 bitmap font of the 3D view's axis labels, for display lists of
// glBitmap calls: one byte per row, bottom row first, drawn with the origin
// offset (0, 2) and an advance of 10 pixels. Only X, Y and Z are ever drawn;
// the other characters have lists too, and those without a drawing of their
// own are blank.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct RasterFont {
    static constexpr int WIDTH = 8;
    static constexpr int HEIGHT = 13;
    static constexpr float ORIGIN_X = 0;
    static constexpr float ORIGIN_Y = 2;
    static constexpr float ADVANCE = 10;
    static constexpr int LIST_COUNT = 128; // lists base + character code

    using Rows = std::array<uint8_t, HEIGHT>;

    // The characters that get a display list: "A"-"Z", "0"-"9", " ", ".", ",".
    static const std::string& characters();
    // The rows of a character (the comma uses the period's bitmap).
    static Rows rows(char c);
};
