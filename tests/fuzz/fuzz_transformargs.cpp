// Fuzz target: brelvo-transform's command line. The input is the arguments,
// separated by NUL bytes. Arguments taken as a transformation name a file,
// a transformation the engine can make, and limits in order; nothing may
// crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "nul_separated_args.h"
#include "transform/domathbase.h"
#include "transformoptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> args = NulSeparatedArguments(input);
    TransformOptions options;
    std::string error;
    if (!ParseTransformOptions(args, options, error)) {
        if (error.empty())
            abort(); // refused without a reason
        return 0;
    }
    if (options.help || options.version)
        return 0;
    if (options.kind == TransformOptions::NONE || options.file.empty())
        abort();
    if (options.hasLimits && options.minValue > options.maxValue)
        abort();
    if (options.firstLine < 1 || (options.lastLine != 0 && options.lastLine < options.firstLine))
        abort();
    if (!MakeTransformation(options))
        abort();
    return 0;
}
