#include "programsource/charsetdetect.h"

#include <algorithm>
#include <cctype>

#include <uchardet.h>

namespace {

// The detector's answers that are single-byte code pages. Anything else is
// no answer: a G-code file with a few accented bytes in a comment must not
// be taken for a multi-byte Asian encoding.
const char* const kSingleByte[] = {
    "WINDOWS-1251", "KOI8-R",       "IBM866",       "ISO-8859-5",   "MAC-CYRILLIC", "IBM855",      "WINDOWS-1252",
    "ISO-8859-1",   "ISO-8859-15",  "WINDOWS-1250", "ISO-8859-2",   "WINDOWS-1253", "ISO-8859-7",  "WINDOWS-1254",
    "ISO-8859-9",   "WINDOWS-1255", "ISO-8859-8",   "WINDOWS-1256", "WINDOWS-1257", "ISO-8859-13", "ISO-8859-4",
    "ISO-8859-3",   "ISO-8859-10",  "ISO-8859-16",  "WINDOWS-1258", "TIS-620",      "VISCII",      "MAC-CENTRALEUROPE",
};

} // namespace

std::string DetectCodePage(std::string_view bytes)
{
    uchardet_t detector = uchardet_new();
    if (!detector)
        return std::string();
    std::string name;
    if (uchardet_handle_data(detector, bytes.data(), bytes.size()) == 0) {
        uchardet_data_end(detector);
        if (const char* found = uchardet_get_charset(detector))
            name = found;
    }
    uchardet_delete(detector);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const char* page : kSingleByte)
        if (name == page)
            return name;
    return std::string();
}
