// A read-only view of a document's characters, as the colourers see it:
// the whole document, or a window of it (the editor hands over only the
// stretch being coloured, so that its text need not be made contiguous).
#pragma once

#include <cstddef>

struct DocumentText {
    const char* chars = nullptr; // the bytes from position first on, not NUL-terminated
    std::size_t length = 0;      // the whole document's length
    std::size_t first = 0;       // the position of chars[0]
    std::size_t end = kWhole;    // one past the last position chars holds

    static constexpr std::size_t kWhole = static_cast<std::size_t>(-1); // up to length

    // The byte at pos as 0-255, or outside when pos lies beyond the document
    // (or the window).
    int At(std::size_t pos, int outside = 0) const
    {
        const std::size_t stop = end == kWhole ? length : end;
        return pos >= first && pos < stop ? static_cast<unsigned char>(chars[pos - first]) : outside;
    }
    // The bytes from pos on, which must lie in the window.
    const char* From(std::size_t pos) const { return chars + (pos - first); }
};
