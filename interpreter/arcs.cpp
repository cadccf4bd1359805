// Circular and helical moves (G2, G3).
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/internal/arcgeometry.h"

namespace Interpreter {

namespace {

// The word checks of an arc in its plane; nothing is changed by them.
InterpResult check_arc_words(const CmdParser& block, int plane)
{
    const bool r_format = block.given(PARAM_R);
    const bool any_ijk = block.given(PARAM_I) || block.given(PARAM_J) || block.given(PARAM_K);
    if (!r_format && !any_ijk)
        return make_result(RESULT_SEMANTIC, "R I J K words all missing for arc");
    if (r_format && any_ijk)
        return make_result(RESULT_SEMANTIC, "Mixed radius IJK format for arc");

    // Per plane: the centre word that does not belong to it, its two centre
    // words in the order they are checked, and the axes an R arc needs.
    struct PlaneWords {
        int foreign;
        char foreign_letter;
        const char* name;
        int first, second;
        char first_letter, second_letter;
        int axis1, axis2;
    };
    // The three plane tables; any plane other than YZ or XZ uses the XY one.
    static const PlaneWords XY = {PARAM_K, 'K', "XY", PARAM_I, PARAM_J, 'I', 'J', PARAM_X, PARAM_Y};
    static const PlaneWords YZ = {PARAM_I, 'I', "YZ", PARAM_J, PARAM_K, 'J', 'K', PARAM_Y, PARAM_Z};
    static const PlaneWords XZ = {PARAM_J, 'J', "XZ", PARAM_I, PARAM_K, 'I', 'K', PARAM_X, PARAM_Z};
    const PlaneWords& w = plane == PLANE_YZ ? YZ : plane == PLANE_XZ ? XZ : XY;

    if (r_format) {
        // An R arc needs at least one of its plane's two axis words; an XY arc with only Z and R
        // fails.
        if (block.given(w.axis1) || block.given(w.axis2))
            return InterpResult();
        if (plane == PLANE_YZ)
            return make_result(RESULT_SEMANTIC, "Y and Z words missing for arc in YZ plane");
        if (plane == PLANE_XZ)
            return make_result(RESULT_SEMANTIC, "X and Z words missing for arc in XZ plane");
        return make_result(RESULT_SEMANTIC, "X and Y words missing for arc in XY plane");
    }
    if (block.given(w.foreign))
        return make_result(RESULT_SEMANTIC, "%c word given for arc in %s plane", w.foreign_letter, w.name);
    if (!block.given(w.first))
        return make_result(RESULT_SEMANTIC, "%c word missing in absolute center arc", w.first_letter);
    if (!block.given(w.second))
        return make_result(RESULT_SEMANTIC, "%c word missing in absolute center arc", w.second_letter);
    return InterpResult();
}

} // namespace

// Checks run in order: words, feed, turns; the motion mode is set after them but before the centre
// is found, so a failing centre still leaves the mode changed.
InterpResult GCodeInterpreter::run_arc(int motion, const Coords& target, CmdParser& block)
{
    InterpResult r = check_arc_words(block, settings_.plane);
    if (!r.ok())
        return r;
    // Only feed modes 0 and 1 are checked; mode 1 also needs a nonzero spindle speed.
    if (settings_.feed_mode == 0 || settings_.feed_mode == 1) {
        if (settings_.feed_rate == 0)
            return make_result(RESULT_SEMANTIC, "Cannot feed with zero feed rate");
        if (settings_.feed_mode == 1 && settings_.spindle_speed == 0)
            return make_result(RESULT_SEMANTIC, "Cannot feed with zero spindle speed in feed per rev mode");
    }
    int rotation = 0;
    r = arc_rotation(motion, block.given(PARAM_P), block.value(PARAM_P), rotation);
    if (!r.ok())
        return r;
    settings_.motion_mode = motion;

    const int plane = settings_.plane;
    // With compensation active, XY and XZ arcs go wholly to comp_arc; a YZ arc is still cut as a
    // plain arc.
    if (comp_active_arc() && (plane == PLANE_XY || plane == PLANE_XZ))
        return comp_arc(motion, target, block);

    const PlaneAxes axes = plane_axes(plane);
    const Coords& start = settings_.current_position;
    const double s1 = start[axes.first], s2 = start[axes.second];
    const double e1 = target[axes.first], e2 = target[axes.second];
    double c1 = 0, c2 = 0;
    r = arc_center(motion, plane, s1, s2, e1, e2, arc_words(block, settings_), settings_.ijk_incremental != 0,
                   ArcTolerances(), c1, c2);
    if (!r.ok())
        return r;

    // The executor gets the plane's end and centre, the turn count, the end on the plane's third
    // axis and the rotary axes.
    executor_->arc_feed(settings_, e1, e2, c1, c2, rotation, target[axes.axis], target.a, target.b, target.c);
    // The position moves to the target only once the centre has been found and the arc sent.
    settings_.current_position = target;
    return InterpResult();
}

} // namespace Interpreter
