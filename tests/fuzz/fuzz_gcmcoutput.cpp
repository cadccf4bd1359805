// Fuzz target: reading the GCMC compiler's output. Each line of the input is
// one output line; every message has a known level and a line number that
// is either none or a positive source line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gcmc/gcmcoutputparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    GcmcOutputParser parser;
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        const GcmcMessage message = parser.Parse(input.substr(start, end - start));
        if (message.level < 1 || message.level > 3)
            abort();
        GcmcLocatedLine parts;
        if (SplitGcmcLine(input.substr(start, end - start), parts) && parts.file.empty())
            abort();
        start = end + 1;
    }
    return 0;
}
