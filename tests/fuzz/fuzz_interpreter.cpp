// Fuzz target: a whole program through the interpreter, with the checking
// executor (logging on) or, built with BRELVO_FUZZ_DRAWING, the drawing
// executor. Every message must be valid UTF-8, and a program reported clean
// must not have skipped code silently.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_interpreter_support.h"
#include "interpreter/environmentsimple.h"
#include "interpreter/executorview.h"
#include "interpreter/gcodeinterpreter.h"
#include "skipped_body_oracle.h"

using namespace Interpreter;
using namespace fuzz_support;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string program(reinterpret_cast<const char*>(data), size);
    EnvironmentSimple env;
    env.add_tool_diameter(6.0);
    CheckingLogger logger;
#ifdef BRELVO_FUZZ_DRAWING
    ExecutorView executor(&logger, env.get_feed_speed(), env.get_traverse_speed());
    // Small budgets keep one input fast; the defaults are tested elsewhere.
    executor.set_max_track_points(200000);
#else
    ExecutorLogWnd executor(&logger);
    executor.set_logging(true);
#endif
    GCodeInterpreter interp(&env, &executor, &logger);
    interp.set_max_sub_lines(SUB_LINE_LIMIT);
    interp.set_options(RunBounds());
    interp.open_bytes("fuzz.ngc", program);
    interp.execute_file();
#ifndef BRELVO_FUZZ_DRAWING
    if (logger.get_error_count() == 0)
        CheckNoSilentSkip(program);
#endif
    return 0;
}
