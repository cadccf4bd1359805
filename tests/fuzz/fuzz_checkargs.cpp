// Fuzz target: brelvo-check's command line. The input is the arguments,
// separated by NUL bytes. A line read as a run must name files that were
// given, carry limits that are counts, a number of jobs in range and a
// travel whose minimum is below its maximum; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "checkoptions.h"
#include "nul_separated_args.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> args = NulSeparatedArguments(input, {"brelvo-check"});
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    CheckOptions options;
    const CheckCommand command = ParseCheckArguments(static_cast<int>(args.size()), argv.data(), options);
    if (command == CheckCommand::Run) {
        if (options.interpreter.loop_limit < 0 || options.interpreter.line_limit < 0)
            abort(); // a limit that means none
        if (options.files.empty() || options.jobs < 0 || options.jobs > 256)
            abort();
        for (const std::string& file : options.files) {
            bool named = false;
            for (size_t i = 1; i < args.size(); ++i)
                named = named || args[i] == file;
            if (!named)
                abort(); // a file that was never given
        }
        const Interpreter::SafetyOptions& safety = options.interpreter.safety;
        for (int axis = 0; axis < 3; ++axis)
            if (safety.travel_min[axis] && safety.travel_max[axis] &&
                !(*safety.travel_min[axis] < *safety.travel_max[axis]))
                abort(); // a travel that holds no point
    }
    // A count is digits only, and a text of digits within range is a count.
    long long value = 0;
    const bool digits = !args.back().empty() && args.back().find_first_not_of("0123456789") == std::string::npos;
    const bool parsed = ParseCount(args.back().c_str(), value);
    if ((parsed && !digits) || (digits && args.back().size() <= 18 && !parsed))
        abort();
    return 0;
}
