// Fuzz target: the decoding of a file's bytes. The text is valid UTF-8, and
// writing it back in the encoding it was read in gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "programsource/textencoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const DecodedText decoded = DecodeFileBytes(bytes);
    if (!IsValidUtf8(decoded.text))
        abort();
    std::string written;
    if (!EncodeFileBytes(decoded.text, decoded.encoding, written) || written != bytes)
        abort();
    const DecodedText taken = DecodeFileBytes(std::string(bytes));
    if (taken.text != decoded.text || taken.encoding != decoded.encoding)
        abort();
    // Cutting a line never splits a character; repairing leaves valid text.
    const size_t cut = Utf8PrefixLength(decoded.text, size / 2);
    if (!IsValidUtf8(std::string_view(decoded.text).substr(0, cut)) || !IsValidUtf8(ValidUtf8(bytes)))
        abort();
    for (size_t pos = 0; pos < decoded.text.size(); ++pos)
        if (LineEndLength(decoded.text, pos) > 2)
            abort();
    return 0;
}
