// Cutter radius compensation.
#include "gcodeinterpreter.h"

namespace Interpreter {

InterpResult GCodeInterpreter::comp_start(int, CmdParser&) {
    return make_internal(RESULT_INTERNAL, "comp_start not implemented");
}

InterpResult GCodeInterpreter::comp_stop() {
    settings_.comp_side = 0;
    settings_.comp_first_move = 1;
    return InterpResult();
}

InterpResult GCodeInterpreter::comp_straight(int, const Coords&) {
    return make_internal(RESULT_INTERNAL, "comp_straight not implemented");
}

InterpResult GCodeInterpreter::comp_arc(int, const Coords&, CmdParser&) {
    return make_internal(RESULT_INTERNAL, "comp_arc not implemented");
}

InterpResult GCodeInterpreter::comp_finish() { return InterpResult(); }

} // namespace Interpreter
