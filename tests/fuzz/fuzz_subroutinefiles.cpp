// Fuzz target: a program that calls subroutine files, all in one input. The
// input's parts are separated by lines "%%": the first is the program
// /mem/main.ngc, the next ones the files a.ngc to d.ngc of its folder and
// e.ngc to h.ngc of the configured folder /lib, handed to the interpreter
// as a folder held in memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_interpreter_support.h"
#include "interpreter/environmentsimple.h"
#include "interpreter/executorview.h"
#include "interpreter/gcodeinterpreter.h"

using namespace Interpreter;
using namespace fuzz_support;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    static const char* const PATHS[] = {"/mem/main.ngc", "/mem/a.ngc", "/mem/b.ngc", "/mem/c.ngc", "/mem/d.ngc",
                                        "/lib/e.ngc",    "/lib/f.ngc", "/lib/g.ngc", "/lib/h.ngc"};
    MemoryFolder folder;
    size_t start = 0;
    for (const char* path : PATHS) {
        size_t end = input.find("\n%%\n", start);
        if (end == std::string::npos)
            end = input.size();
        folder.files[path] = input.substr(start, end - start + (end < input.size() ? 1 : 0));
        if (end >= input.size())
            break;
        start = end + 4;
    }

    EnvironmentSimple env;
    env.add_tool_diameter(6.0);
    CheckingLogger logger;
    ExecutorLogWnd executor(&logger);
    executor.set_logging(true);
    GCodeInterpreter interp(&env, &executor, &logger);
    interp.set_max_sub_lines(SUB_LINE_LIMIT);
    InterpreterOptions options = RunBounds();
    options.subroutine_folders.push_back("/lib");
    interp.set_options(options);
    interp.set_subroutine_files(&folder);
    interp.open_bytes(PATHS[0], folder.files[PATHS[0]]);
    interp.execute_file();
    return 0;
}
