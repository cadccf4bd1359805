// Cutter radius compensation: the tool's side, not its centre, follows the
// programmed contour. Compensated moves wait in a queue until the next move
// settles their end point, so the executor runs one move behind.
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/gcodes.h"
#include "interpreter/internal/compqueue.h"
#include "interpreter/internal/nearinteger.h"
#include "interpreter/messages.h"

namespace Interpreter {

using namespace compensation;

// Turns compensation on from a G41, G42, G41.1 or G42.1 block: the side comes from the code and
// the radius from the block's D word or the tool table. Only settings_ changes; no move is made.
InterpResult GCodeInterpreter::comp_start(int gcode, CmdParser& block)
{
    if (settings_.plane != PLANE_XY && settings_.plane != PLANE_XZ)
        return make_result(RESULT_SEMANTIC, "Cutter radius compensation allowed only in XY, XZ planes");
    if (settings_.comp_side != 0)
        return make_result(RESULT_SEMANTIC, "Cannot turn cutter radius comp on when on");
    int side = (gcode == G_41 || gcode == G_41_1) ? SIDE_LEFT : SIDE_RIGHT;
    double radius = 0;
    // For G41.1 and G42.1 the D word is required and is the cutter diameter itself, read as a
    // length, so the radius is half of it.
    if (gcode == G_41_1 || gcode == G_42_1) {
        const int base = gcode / 10;
        if (!block.given(PARAM_D))
            return make_result(RESULT_SEMANTIC, "G%d.1 with no D word", base);
        if (block.given(PARAM_L) && settings_.plane != PLANE_XZ)
            return make_result(RESULT_SEMANTIC, "G%d.1 with L word, but plane is not G18", base);
        radius = length_word(block, PARAM_D) / 2;
    } else {
        // Without a D word, tool index 0 is looked up, and a missing diameter gives radius 0.
        int index = 0;
        if (block.given(PARAM_D)) {
            // The D word is a tool number here: an integer within 0.0001.
            const double d = block.value(PARAM_D);
            double whole = 0;
            if (!near_integer(d, whole))
                return make_result(RESULT_BAD_VALUE, "Non integer value for integer");
            if (whole < 0)
                return make_result(RESULT_SEMANTIC, "Negative D word tool radius index used");
            if (whole > 1e9)
                return make_result(RESULT_BAD_VALUE, "Integer value out of range");
            index = static_cast<int>(whole);
        }
        const double* diameter = env_->get_tool_diameter(index);
        radius = diameter ? *diameter / 2 : 0;
    }
    if (!valid_coordinate(radius))
        return make_result(RESULT_BAD_VALUE, "Cutter radius out of range");
    // A negative radius swaps the side and keeps the magnitude: G41 with a diameter of -6 ends up
    // on the right with radius 3. The range test above runs before the sign is dropped.
    if (radius < 0) {
        side = side == SIDE_LEFT ? SIDE_RIGHT : SIDE_LEFT;
        radius = -radius;
    }
    settings_.comp_side = side;
    settings_.comp_radius = radius;
    return InterpResult();
}

InterpResult GCodeInterpreter::comp_stop()
{
    // A waiting compensated move is flushed only when the radius is positive and comp_first_move
    // is cleared; it ends at the current plane position.
    if (settings_.comp_side != 0 && settings_.comp_radius > 0 && !settings_.comp_first_move) {
        const PlaneAxes axes = plane_axes(settings_.plane);
        CompQueue queue(comp_, settings_, *executor_);
        InterpResult r = queue.move_endpoint_and_flush(plane_point(settings_.current_position, axes));
        if (!r.ok())
            return r;
        // With compensation off, the tool centre is back on the programmed path, so the current
        // XYZ takes the programmed values.
        settings_.current_position.x = settings_.programmed_position.x;
        settings_.current_position.y = settings_.programmed_position.y;
        settings_.current_position.z = settings_.programmed_position.z;
    }
    settings_.comp_side = 0;
    // Setting comp_first_move again means the next compensated run starts with no queued move.
    settings_.comp_first_move = 1;
    return InterpResult();
}

InterpResult GCodeInterpreter::comp_finish()
{
    // Unlike comp_stop, this flushes without checking whether compensation is on and leaves
    // comp_side as it is.
    const PlaneAxes axes = plane_axes(settings_.plane);
    CompQueue queue(comp_, settings_, *executor_);
    return queue.move_endpoint_and_flush(plane_point(settings_.current_position, axes));
}

} // namespace Interpreter
