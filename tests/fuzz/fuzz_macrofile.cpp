// Fuzz target: reading a macro file. Any bytes give macros or one clear
// failure; every macro read has a name, its refs and values can go into
// code, and a number's default lies in its range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "macros/macrofile.h"
#include "macros/macrorange.h"
#include "macros/macrovalue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* language : {"", "ru"}) {
        std::vector<Macro> macros;
        try {
            ParseMacrosText(text, language, macros);
        } catch (const MacroFileError&) {
            continue; // reported to the user, not a fault
        }
        for (const Macro& macro : macros) {
            if (macro.name.empty())
                std::abort();
            for (const MacroArgument& argument : macro.arguments) {
                std::string value;
                if (!IsGcmcName(argument.ref) ||
                    (!argument.IsList() && !argument.IsScalar() && !PlainValue(argument.defvalue, value)))
                    std::abort();
                if (argument.IsScalar() && !argument.defvalue.empty() &&
                    !CheckScalarArgument(argument, argument.defvalue, value).empty())
                    std::abort();
            }
        }
    }
    return 0;
}
