// Canned drilling cycles: G81, G82, G83 and G73 in the three planes.
#include <cmath>

#include "interpreter/gcodeinterpreter.h"
#include "interpreter/gcodes.h"
#include "interpreter/messages.h"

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

const CyclePlane& cycle_plane(int plane)
{
    static const CyclePlane xy = {PARAM_X, PARAM_Y, PARAM_Z, "Z value unspecified in XY plane canned cycle",
                                  "R less than Z in cycle in XY plane"};
    static const CyclePlane yz = {PARAM_Y, PARAM_Z, PARAM_X, "X value unspecified in YZ plane canned cycle",
                                  "R less than X in cycle in YZ plane"};
    static const CyclePlane xz = {PARAM_Z, PARAM_X, PARAM_Y, "Y value unspecified in XZ plane canned cycle",
                                  "R less than Y in cycle in XZ plane"};
    switch (plane) {
    case PLANE_YZ:
        return yz;
    case PLANE_XZ:
        return xz;
    default:
        return xy;
    }
}

// Builds the positions of one cycle block: the current position with the
// hole coordinates and the drilling level replaced.
class CyclePath {
public:
    CyclePath(IExecutor& executor, const Coords& start, int plane)
        : executor_(executor), position_(start), axes_(plane_axes(plane))
    {
    }

    void set_hole(double first, double second)
    {
        hole_first_ = first;
        hole_second_ = second;
    }
    void traverse(double level) { executor_.straight_traverce(at(level)); }
    void feed(double level) { executor_.straight_feed(at(level)); }
    Coords at(double level) const
    {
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

// One cycle block: its words read into levels and holes, then drilled. The
// steps run in the order run_cycle calls them.
class CycleBlock {
public:
    CycleBlock(GCodeSettings& settings, IExecutor& executor, int motion, const CmdParser& block)
        : settings_(settings), executor_(executor), motion_(motion), block_(block), words_(cycle_plane(settings.plane)),
          axes_(plane_axes(settings.plane))
    {
    }

    InterpResult read_repeats();
    InterpResult check_plane() const;
    InterpResult find_levels();
    void find_holes(const Coords& target);
    InterpResult check_range() const;
    void retract_to_r();
    InterpResult read_dwell_and_peck();
    InterpResult drill_holes();
    void finish();

private:
    void approach(int repeat, CyclePath& path, double start_level) const;
    InterpResult drill(CyclePath& path) const;
    InterpResult peck(CyclePath& path, double q) const;

    GCodeSettings& settings_;
    IExecutor& executor_;
    const int motion_;
    const CmdParser& block_;
    const CyclePlane& words_;
    const PlaneAxes axes_;

    int repeats_ = 1;
    double unit_ = 1;           // millimetres per unit of the words
    double bottom_written_ = 0; // the bottom as written, kept for the next block
    double bottom_ = 0, r_ = 0; // levels along the drilling axis
    double old_level_ = 0;      // where the tool was before the first cycle
    double clear_ = 0;          // the level the tool returns to between holes
    double hole_first_ = 0, hole_second_ = 0;
    double step_first_ = 0, step_second_ = 0;
};

InterpResult CycleBlock::read_repeats()
{
    if (settings_.feed_rate == 0)
        return make_result(RESULT_SEMANTIC, "Cannot feed with zero feed rate");
    if (settings_.comp_side != 0)
        return make_result(RESULT_SEMANTIC, "Cannot use canned cycles with cutter compensation on");
    if (block_.given(PARAM_R))
        settings_.cycle_r = block_.value(PARAM_R);
    if (block_.given(PARAM_L)) {
        repeats_ = block_.ivalue(PARAM_L);
        if (repeats_ <= 0)
            return make_result(RESULT_SEMANTIC, "Cannot do zero repeats of cycle");
        if (repeats_ > MAX_CYCLE_REPEATS)
            return make_result(RESULT_SEMANTIC, "Too many repeats of cycle: L%d (at most %d)", repeats_,
                               MAX_CYCLE_REPEATS);
    }
    settings_.cycle_repeats = repeats_;
    return InterpResult();
}

InterpResult CycleBlock::check_plane() const
{
    const int plane = settings_.plane;
    if (plane != PLANE_XY && plane != PLANE_YZ && plane != PLANE_XZ)
        return make_internal(RESULT_INTERNAL, "Bug plane not XY YZ or XZ");
    return InterpResult();
}

// The bottom and R are lengths along the drilling axis: in inch mode they
// are converted, and in absolute mode the offsets apply to them as to any
// word of that axis. The sticky values are kept as written.
InterpResult CycleBlock::find_levels()
{
    if (!block_.given(words_.drill_slot) && motion_ != settings_.motion_mode)
        return InterpResult(RESULT_SEMANTIC, tr(words_.missing_drill_word));
    bottom_written_ = block_.given(words_.drill_slot) ? block_.value(words_.drill_slot) : settings_.cycle_last_z;
    unit_ = settings_.metric ? 1.0 : 25.4;
    double level_shift = 0;
    if (!settings_.incremental) {
        level_shift = settings_.axis_offsets[axes_.axis] + settings_.coord_system_offsets[axes_.axis];
        if (axes_.axis == 2)
            level_shift += settings_.tool_length_offset;
    }
    bottom_ = bottom_written_ * unit_ + level_shift;
    r_ = settings_.cycle_r * unit_ + level_shift;

    if (settings_.cycle_old_z_valid) {
        old_level_ = settings_.cycle_old_z;
    } else {
        old_level_ = settings_.current_position[axes_.axis];
        settings_.cycle_old_z = old_level_;
        settings_.cycle_old_z_valid = 1;
    }
    return InterpResult();
}

// In incremental mode the holes step from the current position by the words;
// otherwise the one hole is at the target.
void CycleBlock::find_holes(const Coords& target)
{
    const bool incremental = settings_.incremental != 0;
    hole_first_ = incremental ? settings_.current_position[axes_.first] : target[axes_.first];
    hole_second_ = incremental ? settings_.current_position[axes_.second] : target[axes_.second];
    step_first_ =
        incremental && block_.given(words_.hole_first_slot) ? block_.value(words_.hole_first_slot) * unit_ : 0;
    step_second_ =
        incremental && block_.given(words_.hole_second_slot) ? block_.value(words_.hole_second_slot) * unit_ : 0;
}

// The holes run from the first to the last step; all of them and both
// levels must be usable coordinates.
InterpResult CycleBlock::check_range() const
{
    if (!valid_coordinate(bottom_) || !valid_coordinate(r_) ||
        !valid_coordinate(hole_first_ + repeats_ * step_first_) ||
        !valid_coordinate(hole_second_ + repeats_ * step_second_))
        return make_result(RESULT_BAD_VALUE, "Coordinate value out of range");
    if (bottom_ > r_)
        return InterpResult(RESULT_SEMANTIC, tr(words_.bottom_above_r));
    return InterpResult();
}

// Up to the retract level before moving over the hole.
void CycleBlock::retract_to_r()
{
    if (old_level_ < r_) {
        settings_.current_position[axes_.axis] = r_;
        executor_.straight_traverce(settings_.current_position);
        old_level_ = r_;
        settings_.cycle_old_z = r_;
    }
    clear_ = settings_.cycle_return_mode == 2 ? r_ : old_level_;
}

InterpResult CycleBlock::read_dwell_and_peck()
{
    if (block_.given(PARAM_P)) {
        if (!(std::fabs(block_.value(PARAM_P)) <= MAX_DWELL_MS))
            return make_result(RESULT_BAD_VALUE, "Dwell time out of range");
        settings_.cycle_p = block_.value(PARAM_P);
    } else if (motion_ == G_82 && settings_.motion_mode != G_82)
        return make_result(RESULT_INTERNAL, "Dwell time P word missing with G82");
    if (block_.given(PARAM_Q))
        settings_.cycle_q = block_.value(PARAM_Q);
    else if (motion_ == G_73 && settings_.motion_mode != G_73)
        return make_result(RESULT_INTERNAL, "Q word missing with g73");
    else if (motion_ == G_83 && settings_.motion_mode != G_83)
        return make_result(RESULT_INTERNAL, "Q word missing with G83");

    // A peck step too small for the depth would need endless moves, or
    // never advance at all once it is below the rounding of the depth.
    const bool pecking = motion_ == G_83 || motion_ == G_73;
    if (pecking && settings_.cycle_q > 0 && (r_ - bottom_) / (settings_.cycle_q * unit_) * repeats_ > MAX_CYCLE_PECKS)
        return make_result(RESULT_SEMANTIC, "Q value too small for the depth of the cycle");
    return InterpResult();
}

InterpResult CycleBlock::drill_holes()
{
    CyclePath path(executor_, settings_.current_position, settings_.plane);
    const double start_level = settings_.current_position[axes_.axis];
    for (int repeat = 0; repeat < repeats_; ++repeat) {
        if (executor_.is_cancelled())
            return make_result(RESULT_CANCELLED, "Parsing cancelled");
        hole_first_ += step_first_;
        hole_second_ += step_second_;
        path.set_hole(hole_first_, hole_second_);
        approach(repeat, path, start_level);
        InterpResult r = drill(path);
        if (!r.ok())
            return r;
        path.traverse(clear_);
    }
    return InterpResult();
}

// Over the hole and down to R.
void CycleBlock::approach(int repeat, CyclePath& path, double start_level) const
{
    if (repeat == 0 && r_ < start_level) {
        path.traverse(start_level);
        path.traverse(r_);
    } else {
        path.traverse(clear_);
        if (r_ < clear_)
            path.traverse(r_);
    }
}

// From R to the bottom, as the cycle drills.
InterpResult CycleBlock::drill(CyclePath& path) const
{
    const double q = settings_.cycle_q * unit_;
    switch (motion_) {
    case G_81:
        path.feed(bottom_);
        return InterpResult();
    case G_82:
        path.feed(bottom_);
        executor_.set_dwell(static_cast<int>(settings_.cycle_p));
        return InterpResult();
    case G_83:
    case G_73:
        return peck(path, q);
    case G_74:
    case G_84:
        return make_result(RESULT_INTERNAL, "G74 & G84 not supported yet");
    case G_85:
    case G_86:
    case G_87:
    case G_88:
    case G_89:
        return make_result(RESULT_INTERNAL, "[G85;G88] not supported yet");
    default:
        return make_internal(RESULT_INTERNAL, "run_cycle_xy internal error can not be called");
    }
}

// Down by q at a time; G83 goes back up to R after each peck, G73 only
// breaks the chip.
InterpResult CycleBlock::peck(CyclePath& path, double q) const
{
    if (q <= 0)
        return make_result(RESULT_SEMANTIC, "Negative or zero Q value used");
    for (double depth = r_ - q; depth > bottom_;) {
        path.feed(depth);
        if (motion_ == G_83)
            path.traverse(r_);
        path.traverse(depth + PECK_RETRACT);
        const double next = depth - q;
        if (!(next < depth))
            return make_result(RESULT_SEMANTIC, "Q value too small for the depth of the cycle");
        depth = next;
    }
    path.feed(bottom_);
    return InterpResult();
}

void CycleBlock::finish()
{
    settings_.current_position[axes_.first] = hole_first_;
    settings_.current_position[axes_.second] = hole_second_;
    settings_.current_position[axes_.axis] = clear_;
    settings_.cycle_last_z = bottom_written_;
    settings_.motion_mode = motion_;
}

} // namespace

InterpResult GCodeInterpreter::run_cycle(int motion, const Coords& target, CmdParser& block)
{
    CycleBlock cycle(settings_, *executor_, motion, block);
    InterpResult r = cycle.read_repeats();
    if (r.ok())
        r = cycle.check_plane();
    if (r.ok())
        r = cycle.find_levels();
    if (!r.ok())
        return r;
    cycle.find_holes(target);
    r = cycle.check_range();
    if (!r.ok())
        return r;
    cycle.retract_to_r();
    r = cycle.read_dwell_and_peck();
    if (r.ok())
        r = cycle.drill_holes();
    if (!r.ok())
        return r;
    cycle.finish();
    return InterpResult();
}

} // namespace Interpreter
