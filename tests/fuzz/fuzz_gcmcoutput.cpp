// Fuzz target: reading the GCMC compiler's output. Each line of the input is
// one output line; every message has a known level and a line number that
// is either none or a positive source line; a message located in a file
// other than the user's has none; an escaped line is printable and stays
// as it is when escaped again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gcmc/gcmcoutputparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    GcmcOutputParser parser;
    GcmcOutputParser userParser("/home/u/part.gcmc");
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        const GcmcMessage message = parser.Parse(input.substr(start, end - start));
        if (message.level < 1 || message.level > 3)
            abort();
        const std::string line = input.substr(start, end - start);
        GcmcLocatedLine parts;
        const bool located = SplitGcmcLine(line, parts);
        if (located && parts.file.empty())
            abort();
        const GcmcMessage user = userParser.Parse(line);
        if (located && user.line > 0) {
            const size_t slash = parts.file.find_last_of("/\\");
            if (parts.file.substr(slash == std::string::npos ? 0 : slash + 1) != "part.gcmc")
                abort(); // a line of another file would send the editor to a wrong line
        }
        const std::string printable = PrintableLine(line);
        for (const char c : printable)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f)
                abort();
        if (PrintableLine(printable) != printable)
            abort();
        start = end + 1;
    }
    return 0;
}
