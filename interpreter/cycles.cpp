// Canned drilling cycles: G81, G82, G83 and G73 in the three planes.
#include <cmath>

#include "gcodeinterpreter.h"
#include "messages.h"

namespace Interpreter {

namespace {

constexpr double PECK_RETRACT = 0.254;

// The words and messages of one plane. The hole lies in the plane's first
// and second coordinates; the cycle drills along the plane's third axis.
struct CyclePlane {
    int hole_first_slot, hole_second_slot, drill_slot;
    const char* missing_drill_word;
    const char* bottom_above_r;
};

const CyclePlane& cycle_plane(int plane) {
    static const CyclePlane xy = {PARAM_X, PARAM_Y, PARAM_Z, "Z value unspecified in XY plane canned cycle",
                                  "R less than Z in cycle in XY plane"};
    static const CyclePlane yz = {PARAM_Y, PARAM_Z, PARAM_X, "X value unspecified in YZ plane canned cycle",
                                  "R less than X in cycle in YZ plane"};
    static const CyclePlane xz = {PARAM_Z, PARAM_X, PARAM_Y, "Y value unspecified in XZ plane canned cycle",
                                  "R less than Y in cycle in XZ plane"};
    switch (plane) {
    case PLANE_YZ: return yz;
    case PLANE_XZ: return xz;
    default: return xy;
    }
}

// Builds the positions of one cycle block: the current position with the
// hole coordinates and the drilling level replaced.
class CyclePath {
public:
    CyclePath(IExecutor& executor, const Coords& start, int plane)
        : executor_(executor), position_(start), axes_(plane_axes(plane)) {}

    void set_hole(double first, double second) {
        hole_first_ = first;
        hole_second_ = second;
    }
    void traverse(double level) { executor_.straight_traverce(at(level)); }
    void feed(double level) { executor_.straight_feed(at(level)); }
    Coords at(double level) const {
        Coords c = position_;
        c[axes_.first] = hole_first_;
        c[axes_.second] = hole_second_;
        c[axes_.axis] = level;
        return c;
    }

private:
    IExecutor& executor_;
    Coords position_;
    PlaneAxes axes_;
    double hole_first_ = 0, hole_second_ = 0;
};

} // namespace

InterpResult GCodeInterpreter::run_cycle(int motion, const Coords& target, CmdParser& block) {
    if (settings_.feed_rate == 0)
        return make_result(RESULT_SEMANTIC, "Cannot feed with zero feed rate");
    if (settings_.comp_side != 0)
        return make_result(RESULT_SEMANTIC, "Cannot use canned cycles with cutter compensation on");
    if (block.given(PARAM_R))
        settings_.cycle_r = block.value(PARAM_R);
    int repeats = 1;
    if (block.given(PARAM_L)) {
        repeats = block.ivalue(PARAM_L);
        if (repeats <= 0)
            return make_result(RESULT_SEMANTIC, "Cannot do zero repeats of cycle");
        if (repeats > MAX_CYCLE_REPEATS)
            return make_result(RESULT_SEMANTIC, "Too many repeats of cycle: L%d (at most %d)", repeats,
                               MAX_CYCLE_REPEATS);
    }
    settings_.cycle_repeats = repeats;

    const int plane = settings_.plane;
    if (plane != PLANE_XY && plane != PLANE_YZ && plane != PLANE_XZ)
        return make_internal(RESULT_INTERNAL, "Bug plane not XY YZ or XZ");
    const CyclePlane& words = cycle_plane(plane);
    const PlaneAxes axes = plane_axes(plane);

    // The bottom and R are lengths along the drilling axis: in inch mode
    // they are converted, and in absolute mode the offsets apply to them as
    // to any word of that axis. The sticky values are kept as written.
    if (!block.given(words.drill_slot) && motion != settings_.motion_mode)
        return InterpResult(RESULT_SEMANTIC, tr(words.missing_drill_word));
    const double bottom_written =
        block.given(words.drill_slot) ? block.value(words.drill_slot) : settings_.cycle_last_z;
    const double unit = settings_.metric ? 1.0 : 25.4;
    double level_shift = 0;
    if (!settings_.incremental) {
        level_shift = settings_.axis_offsets[axes.axis] + settings_.coord_system_offsets[axes.axis];
        if (axes.axis == 2)
            level_shift += settings_.tool_length_offset;
    }
    const double bottom = bottom_written * unit + level_shift;

    double old_level;
    if (settings_.cycle_old_z_valid) {
        old_level = settings_.cycle_old_z;
    } else {
        old_level = settings_.current_position[axes.axis];
        settings_.cycle_old_z = old_level;
        settings_.cycle_old_z_valid = 1;
    }

    const bool incremental = settings_.incremental != 0;
    double hole_first = incremental ? settings_.current_position[axes.first] : target[axes.first];
    double hole_second = incremental ? settings_.current_position[axes.second] : target[axes.second];
    const double step_first =
        incremental && block.given(words.hole_first_slot) ? block.value(words.hole_first_slot) * unit : 0;
    const double step_second =
        incremental && block.given(words.hole_second_slot) ? block.value(words.hole_second_slot) * unit : 0;

    const double r = settings_.cycle_r * unit + level_shift;
    // The holes run from the first to the last step; all of them and both
    // levels must be usable coordinates.
    if (!valid_coordinate(bottom) || !valid_coordinate(r) ||
        !valid_coordinate(hole_first + repeats * step_first) || !valid_coordinate(hole_second + repeats * step_second))
        return make_result(RESULT_BAD_VALUE, "Coordinate value out of range");
    if (bottom > r)
        return InterpResult(RESULT_SEMANTIC, tr(words.bottom_above_r));

    if (old_level < r) {
        // Up to the retract level before moving over the hole.
        settings_.current_position[axes.axis] = r;
        executor_->straight_traverce(settings_.current_position);
        old_level = r;
        settings_.cycle_old_z = r;
    }
    const double clear = settings_.cycle_return_mode == 2 ? r : old_level;

    if (block.given(PARAM_P)) {
        if (!(std::fabs(block.value(PARAM_P)) <= MAX_DWELL_MS))
            return make_result(RESULT_BAD_VALUE, "Dwell time out of range");
        settings_.cycle_p = block.value(PARAM_P);
    } else if (motion == 820 && settings_.motion_mode != 820)
        return make_result(RESULT_INTERNAL, "Dwell time P word missing with G82");
    if (block.given(PARAM_Q))
        settings_.cycle_q = block.value(PARAM_Q);
    else if (motion == 730 && settings_.motion_mode != 730)
        return make_result(RESULT_INTERNAL, "Q word missing with g73");
    else if (motion == 830 && settings_.motion_mode != 830)
        return make_result(RESULT_INTERNAL, "Q word missing with G83");

    // A peck step too small for the depth would need endless moves, or
    // never advance at all once it is below the rounding of the depth.
    const bool pecking = motion == 830 || motion == 730;
    if (pecking && settings_.cycle_q > 0 && (r - bottom) / settings_.cycle_q * repeats > MAX_CYCLE_PECKS)
        return make_result(RESULT_SEMANTIC, "Q value too small for the depth of the cycle");

    CyclePath path(*executor_, settings_.current_position, plane);
    const double start_level = settings_.current_position[axes.axis];
    for (int repeat = 0; repeat < repeats; ++repeat) {
        if (cancelled())
            return make_result(RESULT_CANCELLED, "Parsing cancelled");
        hole_first += step_first;
        hole_second += step_second;
        path.set_hole(hole_first, hole_second);

        if (repeat == 0 && r < start_level) {
            path.traverse(start_level);
            path.traverse(r);
        } else {
            path.traverse(clear);
            if (r < clear)
                path.traverse(r);
        }

        const double q = settings_.cycle_q;
        switch (motion) {
        case 810:
            path.feed(bottom);
            break;
        case 820:
            path.feed(bottom);
            executor_->set_dwell(static_cast<int>(settings_.cycle_p));
            break;
        case 830:
        case 730:
            if (q <= 0)
                return make_result(RESULT_SEMANTIC, "Negative or zero Q value used");
            for (double depth = r - q; depth > bottom;) {
                path.feed(depth);
                if (motion == 830)
                    path.traverse(r);
                path.traverse(depth + PECK_RETRACT);
                const double next = depth - q;
                if (!(next < depth))
                    return make_result(RESULT_SEMANTIC, "Q value too small for the depth of the cycle");
                depth = next;
            }
            path.feed(bottom);
            break;
        case 740:
        case 840:
            return make_result(RESULT_INTERNAL, "G74 & G84 not supported yet");
        case 850:
        case 860:
        case 870:
        case 880:
        case 890:
            return make_result(RESULT_INTERNAL, "[G85;G88] not supported yet");
        default:
            return make_internal(RESULT_INTERNAL, "run_cycle_xy internal error can not be called");
        }
        path.traverse(clear);
    }

    settings_.current_position[axes.first] = hole_first;
    settings_.current_position[axes.second] = hole_second;
    settings_.current_position[axes.axis] = clear;
    settings_.cycle_last_z = bottom_written;
    settings_.motion_mode = motion;
    return InterpResult();
}

} // namespace Interpreter
