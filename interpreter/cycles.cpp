// Canned drilling cycles.
#include "gcodeinterpreter.h"

namespace Interpreter {

InterpResult GCodeInterpreter::run_cycle(int, const Coords&, CmdParser&) {
    return make_internal(RESULT_INTERNAL, "run_cycle not implemented");
}

} // namespace Interpreter
