// A read-only view of a document's characters, as the colourers see it.
#pragma once

#include <cstddef>

struct DocumentText {
    const char* chars = nullptr; // the whole document, not NUL-terminated
    std::size_t length = 0;

    // The byte at pos as 0-255, or outside when pos lies beyond the document.
    int At(std::size_t pos, int outside = 0) const
    {
        return pos < length ? static_cast<unsigned char>(chars[pos]) : outside;
    }
};
