// Fuzz target: brelvo-transform's command line. The input is the arguments,
// separated by NUL bytes. Arguments taken as a transformation name a file,
// a transformation the engine can make, and limits in order; nothing may
// crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "transform/domathbase.h"
#include "transformoptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    size_t start = 0;
    while (start <= input.size() && args.size() < 64) {
        const size_t end = input.find('\0', start);
        args.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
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
