// Fuzz target: a whole program through the interpreter, with the checking
// executor (logging on) or, built with BRELVO_FUZZ_DRAWING, the drawing
// executor. Every message must be valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "environmentsimple.h"
#include "executorview.h"
#include "gcodeinterpreter.h"
#include "textencoding.h"

using namespace Interpreter;

namespace {

class CheckingLogger : public ILogger {
public:
    void log_message(int level, int, const char* text) override {
        if (!IsValidUtf8(text))
            abort();  // a message with a broken character
        if (level == LOG_ERROR)
            ++errors_;
    }
    int get_error_count() override { return errors_; }

private:
    int errors_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
    interp.set_max_sub_lines(20000);
    InterpreterOptions options;
    options.loop_limit = 20000;
    interp.set_options(options);
    interp.open_bytes("fuzz.ngc", std::string(reinterpret_cast<const char*>(data), size));
    interp.execute_file();
    return 0;
}
