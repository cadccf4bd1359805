// Circular and helical moves.
#include "gcodeinterpreter.h"

namespace Interpreter {

InterpResult GCodeInterpreter::run_arc(int, const Coords&, CmdParser&) {
    return make_internal(RESULT_INTERNAL, "run_arc not implemented");
}

} // namespace Interpreter
