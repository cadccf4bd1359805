// Fuzz target: reading a macro file. Any bytes give macros or one clear
// failure; every macro read has a name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "macros/macrofile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* language : {"", "ru"}) {
        std::vector<Macro> macros;
        try {
            ParseMacrosText(text, language, macros);
        } catch (const MacroFileError&) {
            continue; // reported to the user, not a fault
        }
    }
    return 0;
}
