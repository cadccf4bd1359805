// Executing one block: modal groups, M codes, targets and straight moves.
#include <climits>
#include <cmath>
#include <optional>

#include "interpreter/gcodeinterpreter.h"
#include "interpreter/gcodes.h"
#include "interpreter/internal/worklimits.h"
#include "interpreter/machinecodes.h"
#include "interpreter/messages.h"

namespace Interpreter {

namespace {

// Carries out one parsed block against the interpreter's settings and its executor. execute_block
// first screens out empty blocks and flow words (subroutine calls, O-word lines, M99, program
// ends), then asks select_motion which motion code the axis words belong to, runs the modal and
// non-modal steps in a fixed order, and runs the motion last. The steps share settings_ and may
// consume words of the block, so each step sees only what earlier ones left; run_dwell and run_g10
// clear words for this reason. Lengths become millimetres in length_word, and each motion target
// is built by compute_target and range-checked before run_motion dispatches it.
constexpr double MM_PER_INCH = 25.4;
// The block's word slots for the six axes, indexed like Coords: index 2 is Z, which is why only Z
// takes the tool length offset below.
const int AXIS_SLOTS[6] = {PARAM_X, PARAM_Y, PARAM_Z, PARAM_A, PARAM_B, PARAM_C};

// True when any of X, Y, Z, A, B or C was given; I, J and K are tested apart by has_ijk.
bool has_axes(const CmdParser& b)
{
    for (int slot : AXIS_SLOTS)
        if (b.given(slot))
            return true;
    return false;
}

bool has_ijk(const CmdParser& b)
{
    return b.given(PARAM_I) || b.given(PARAM_J) || b.given(PARAM_K);
}

// Canned cycles: G73, G74 and every code from G81 to G89 inclusive.
bool is_cycle(int motion)
{
    return motion == G_73 || motion == G_74 || (motion >= G_81 && motion <= G_89);
}

bool is_arc(int motion)
{
    return motion == G_2 || motion == G_3;
}

// A block is empty when it has no M code, no O-word, no word in any slot and no G code in any
// group; a line holding only a comment or an N word parses to this, since N is kept outside the
// word slots.
bool block_is_empty(const CmdParser& b)
{
    if (!b.mcodes.empty() || !b.oword_name.empty())
        return false;
    for (int slot = 0; slot < PARAM_COUNT; ++slot)
        if (b.given(slot))
            return false;
    for (int g = 0; g < ModalGroup_COUNT; ++g)
        if (b.gcodes[g] != -1)
            return false;
    return true;
}

} // namespace

// Under G20 (metric is 0) X2 becomes 50.8; the units are those set_plane_and_units left, so a G20
// in the same block already applies to its words.
double GCodeInterpreter::length_word(const CmdParser& block, int slot) const
{
    double v = block.value(slot);
    // A, B and C are angles in degrees whatever the length units.
    const bool rotary = slot == PARAM_A || slot == PARAM_B || slot == PARAM_C;
    return settings_.metric || rotary ? v : v * MM_PER_INCH;
}

// The first failing step's result is returned and later steps do not run, while settings changed
// by earlier steps stay changed.
InterpResult GCodeInterpreter::execute_block(CmdParser& block)
{
    if (block_is_empty(block))
        return InterpResult();
    // A flow word ends the block here, whatever other words share the line.
    if (std::optional<InterpResult> flow = run_flow_words(block))
        return *flow;
    // Blocks of a subroutine that is not being run are only read past.
    if (!stack_.executing())
        return InterpResult();

    // motion_ is recorded before the steps run so they can see which motion the block will make;
    // run_g10 resets it to -1.
    int motion = -1;
    InterpResult r = select_motion(block, motion);
    if (!r.ok())
        return r;
    motion_ = motion;

    // The settings in the order they take effect, then the non-modal codes;
    // the motion comes last and works with all of them.
    using Step = InterpResult (GCodeInterpreter::*)(CmdParser&);
    // Spindle mode precedes feed and speed because G96 consumes D and S, and the units and offsets
    // all precede the motion target, so the array's order must be kept when a step is added.
    static constexpr Step STEPS[] = {
        &GCodeInterpreter::set_spindle_mode,   &GCodeInterpreter::set_feed_mode,
        &GCodeInterpreter::set_feed_and_speed, &GCodeInterpreter::run_mcodes,
        &GCodeInterpreter::run_block_dwell,    &GCodeInterpreter::set_plane_and_units,
        &GCodeInterpreter::refuse_lathe_mode,  &GCodeInterpreter::set_cutter_comp,
        &GCodeInterpreter::set_tool_length,    &GCodeInterpreter::select_coord_system,
        &GCodeInterpreter::set_distance_modes, &GCodeInterpreter::run_non_modal,
    };
    for (Step step : STEPS) {
        r = (this->*step)(block);
        if (!r.ok())
            return r;
    }

    // -1 means the block makes no move, as with G92 X0 or a lone G4.
    if (motion != -1) {
        r = run_block_motion(motion, block);
        if (!r.ok())
            return r;
    }
    return InterpResult();
}

// M98 calls, O-word lines, M99 and the program ends: the result of the block
// when it is one of them.
std::optional<InterpResult> GCodeInterpreter::run_flow_words(CmdParser& block)
{
    const bool executing = stack_.executing();
    // M98 acts only while executing; inside a subroutine being read past it falls through and the
    // block is skipped below.
    if (block.has_mcode(M_CALL_SUBROUTINE) && executing)
        return call_subroutine(block);

    // An O-word line makes its name the owner of the lines that follow; when executing, its line
    // number is kept in definition_line_.
    if (!block.oword_name.empty()) {
        if (executing)
            definition_line_ = line_number_;
        stack_.set_owner(block.oword_name);
        return InterpResult();
    }

    // M99 ends the running subroutine when executing; while lines are only read past, it hands
    // ownership back to the name on top of the stack.
    if (block.has_mcode(M_RETURN_FROM_SUBROUTINE)) {
        if (executing)
            return InterpResult(RESULT_SUB_RETURN);
        stack_.set_owner(stack_.top_name());
        return InterpResult();
    }

    // M2 and M30 finish cutter compensation first, so a failure there is reported and the program
    // is not marked as ended.
    if (block.has_mcode(M_PROGRAM_END) || block.has_mcode(M_PROGRAM_END_REWIND)) {
        const int code = block.has_mcode(M_PROGRAM_END) ? RESULT_END_M2 : RESULT_END_M30;
        InterpResult comp = comp_finish();
        if (!comp.ok())
            return comp;
        executor_->set_end_programm();
        return InterpResult(code);
    }
    return std::nullopt;
}

// Spindle M codes first, then the tool change, then the rest in order.
InterpResult GCodeInterpreter::run_mcodes(CmdParser& block)
{
    // parse's check_m_groups refuses a second code of one M group, so at most one spindle code is
    // found here.
    for (int m : block.mcodes) {
        if (m_group(m) == MGroup::Spindle) {
            executor_->run_mcode(m);
            break;
        }
    }
    // The tool change follows the spindle code, so a spindle command written beside M6 reaches the
    // executor first.
    InterpResult r = run_tool_change(block);
    if (!r.ok())
        return r;
    // Codes handled above or by run_flow_words are skipped; the rest go to the executor in the
    // order they were written.
    for (int m : block.mcodes) {
        if (m == M_PROGRAM_END || m_group(m) == MGroup::Spindle || m == M_TOOL_CHANGE)
            continue;
        // M98 and M99 belong to run_flow_words, which deals with them before any step runs.
        if (m == M_CALL_SUBROUTINE || m == M_RETURN_FROM_SUBROUTINE)
            return make_internal(RESULT_INTERNAL, "M98,M99 can not called hear");
        executor_->run_mcode(m);
    }
    return InterpResult();
}

InterpResult GCodeInterpreter::run_tool_change(const CmdParser& block)
{
    if (!block.has_mcode(M_TOOL_CHANGE))
        return InterpResult();
    if (!block.given(PARAM_T))
        return make_result(RESULT_BAD_VALUE, "Tool id is not spesified in M6");
    const int t = block.ivalue(PARAM_T);
    // T must lie in TOOL_FIRST..TOOL_LAST; an M6 naming the tool already loaded changes nothing
    // and sends nothing to the executor.
    if (t < TOOL_FIRST || t > TOOL_LAST)
        return make_result(RESULT_BAD_VALUE, "Invalid tool id used");
    if (t != settings_.current_tool) {
        settings_.current_tool = t;
        executor_->set_tool_change(t);
    }
    return InterpResult();
}

InterpResult GCodeInterpreter::run_block_dwell(CmdParser& block)
{
    if (block.gcode(ModalGroup_NON_MODAL) != G_4)
        return InterpResult();
    return run_dwell(block);
}

// The non-modal codes other than the dwell, which ran with the M codes.
InterpResult GCodeInterpreter::run_non_modal(CmdParser& block)
{
    switch (block.gcode(ModalGroup_NON_MODAL)) {
    // No code, the dwell already run, and G15, G28, G50 and G53 need nothing here; G53 takes
    // effect in compute_target and run_straight.
    case -1:
    case G_4:
    case G_15:
    case G_28:
    case G_50:
    case G_53:
        return InterpResult();
    case G_10:
        return run_g10(block);
    case G_52:
    case G_92:
        // G52 and G92 share one routine, which tells them apart by the code.
        return run_axis_offsets(block);
    case G_92_1:
    case G_92_2:
    case G_92_3:
        return make_internal(RESULT_INTERNAL, "G92.1 and G92.2 not implemented yet");
    default:
        return make_internal(RESULT_INTERNAL, "run_modal_0 with no G-Code");
    }
}

InterpResult GCodeInterpreter::run_block_motion(int motion, CmdParser& block)
{
    const Coords target = compute_target(block);
    // All six axes are checked, including those the block did not name, before anything is sent to
    // the executor.
    for (int axis = 0; axis < 6; ++axis)
        if (!valid_coordinate(target[axis]))
            return make_result(RESULT_BAD_VALUE, "Coordinate value out of range");
    return run_motion(motion, target, block);
}

// Decides which motion code the axis words drive and stores it in motion, -1 for none. X10 alone
// under a modal G1 gives G1; G92 X0 gives -1, the axes going to G92; G1 G92 X0 fails as two codes
// claim the axes; G81 without an axis word fails.
InterpResult GCodeInterpreter::select_motion(const CmdParser& block, int& motion)
{
    motion = -1;
    const int non_modal = block.gcode(ModalGroup_NON_MODAL);
    const int code = block.gcode(ModalGroup_MOTION);
    // A dwell alone may carry its time in X, so it uses axis words without a
    // move; beside a motion code the axis words belong to the motion.
    const bool axis_user = non_modal == G_10 || non_modal == G_28 || non_modal == G_30 || non_modal == G_52 ||
                           non_modal == G_92 || (non_modal == G_4 && code == -1);
    const bool offsets = non_modal == G_52 || non_modal == G_92;
    const bool axes = has_axes(block);

    if (code == -1) {
        if (axis_user) {
            if (axes || !offsets)
                return InterpResult();
            return make_result(RESULT_SEMANTIC, "All axes missing with G52 or G92");
        }
        if (axes) {
            if (settings_.motion_mode == -1 || settings_.motion_mode == G_80)
                return make_result(RESULT_SEMANTIC, "Cannot use axis values without a G code that uses them");
            motion = settings_.motion_mode;
            return InterpResult();
        }
        // I, J or K alone continue a modal arc, as J5 after G2 does.
        if (has_ijk(block) && is_arc(settings_.motion_mode))
            motion = settings_.motion_mode;
        return InterpResult();
    }
    // G80 cancels the modal motion and may carry axis words only for a code that uses them, such
    // as G92.
    if (code == G_80) {
        if (axes) {
            if (!axis_user)
                return make_result(RESULT_SEMANTIC, "Cannot use axis values with G80");
        } else if (offsets) {
            return make_result(RESULT_SEMANTIC, "All axes missing with G52 or G92");
        }
        motion = G_80;
        return InterpResult();
    }
    if (axis_user)
        return make_result(RESULT_SEMANTIC, "Cannot use two G codes that both use axis values");
    // G0 to G3 and G5.2 run even without axis words, moving to the position the tool already has;
    // other motion codes need at least one axis.
    if (axes || code == G_0 || code == G_1 || code == G_2 || code == G_3 || code == G_5_2) {
        motion = code;
        return InterpResult();
    }
    return make_result(RESULT_SEMANTIC, "All axes missing with motion code");
}

Coords GCodeInterpreter::compute_target(const CmdParser& block) const
{
    // Axes the block does not name keep their present value.
    Coords target = settings_.current_position;
    // While compensation runs, words count from the programmed contour and
    // not from the offset tool position.
    if (comp_active_straight() && !settings_.comp_first_move) {
        target.x = settings_.programmed_position.x;
        target.y = settings_.programmed_position.y;
        target.z = settings_.programmed_position.z;
    }
    // Under G53 the word is a machine coordinate: no offset applies, and incremental mode is
    // overridden.
    const bool machine = block.gcode(ModalGroup_NON_MODAL) == G_53;
    for (int axis = 0; axis < 6; ++axis) {
        const int slot = AXIS_SLOTS[axis];
        if (!block.given(slot))
            continue;
        const double v = length_word(block, slot);
        if (machine) {
            target[axis] = v;
        } else if (settings_.incremental) {
            target[axis] += v;
        } else {
            // Absolute: X10 with an axis offset of 2 and a work offset of 100 gives 112; Z also
            // adds the tool length offset.
            target[axis] = v + settings_.axis_offsets[axis] + settings_.coord_system_offsets[axis];
            if (axis == 2)
                target[axis] += settings_.tool_length_offset;
        }
    }
    return target;
}

// Dwell times reach the executor in whole milliseconds.
InterpResult GCodeInterpreter::run_dwell(CmdParser& block)
{
    if (block.gcode(ModalGroup_MOTION) != -1) {
        // Beside a motion code only P is the dwell; the other words stay
        // for the rest of the block.
        if (!block.given(PARAM_P))
            return make_result(RESULT_MISSING_VALUE, "Word 'P' must be defined for G4");
        const double ms = block.value(PARAM_P);
        // P is cast to int, so it must fit; beside a motion it is not held to MAX_DWELL_MS.
        if (!(ms >= 0 && ms <= INT_MAX))
            return make_result(RESULT_BAD_VALUE, "Word 'P' is out of range");
        executor_->set_dwell(static_cast<int>(ms));
        // P is taken so that the motion does not see it.
        block.words[PARAM_P].given = false;
        return InterpResult();
    }
    // Alone, G4 must carry exactly one word of any kind; P is in milliseconds, while X, S and U
    // are seconds, so X1.5 gives 1500.
    int given = 0;
    for (int slot = 0; slot < PARAM_COUNT; ++slot)
        if (block.given(slot))
            ++given;
    if (given != 1)
        return make_result(RESULT_BAD_VALUE, "Too many parameters for dwell G4");
    double ms = 0;
    if (block.given(PARAM_P))
        ms = block.value(PARAM_P);
    else if (block.given(PARAM_X))
        ms = block.value(PARAM_X) * 1000;
    else if (block.given(PARAM_S))
        ms = block.value(PARAM_S) * 1000;
    else if (block.given(PARAM_U))
        ms = block.value(PARAM_U) * 1000;
    // The bound applies to the magnitude of the time.
    if (!(std::fabs(ms) <= MAX_DWELL_MS))
        return make_result(RESULT_BAD_VALUE, "Dwell time out of range");
    executor_->set_dwell(static_cast<int>(ms));
    // Every word is cleared so that the later steps and the motion target see none of them.
    block.clear_words();
    return InterpResult();
}

InterpResult GCodeInterpreter::run_g10(CmdParser& block)
{
    if (!block.given(PARAM_L))
        return make_result(RESULT_MISSING_VALUE, "Word 'L' must be defined for G10");
    if (block.ivalue(PARAM_L) != 2)
        return make_result(RESULT_BAD_VALUE, "Can work only with L2 for G10 ");
    if (!block.given(PARAM_P))
        return make_result(RESULT_MISSING_VALUE, "Word 'P' must be defined for G10");
    const double p_value = block.value(PARAM_P);
    // P picks work system 1 to 5; a fractional P is truncated, so P2.7 writes system 2.
    if (!(p_value >= 1 && p_value < 6))
        return make_result(RESULT_BAD_VALUE, "Word 'P' is out of range");
    const int p = static_cast<int>(p_value);
    double values[6];
    for (int axis = 0; axis < 6; ++axis) {
        // Axes not given are written as 0, so G10 L2 P1 X5 also zeroes Y to C of system 1.
        values[axis] = block.given(AXIS_SLOTS[axis]) ? length_word(block, AXIS_SLOTS[axis]) : 0.0;
        if (!valid_coordinate(values[axis]))
            return make_result(RESULT_BAD_VALUE, "Coordinate value out of range");
    }
    env_->set_coord_system(p, values);
    // The selected system takes its new offsets for the following moves.
    if (p == settings_.coord_system)
        settings_.coord_system_offsets = env_->get_coord_system(p);
    // The block is consumed: its axis words were offsets, not a move, so no later step or motion
    // may use them.
    block.clear_block();
    motion_ = -1;
    return InterpResult();
}

InterpResult GCodeInterpreter::run_axis_offsets(const CmdParser& block)
{
    if (settings_.comp_side != 0)
        return make_result(RESULT_SEMANTIC, "Cannot change axis offsets with cutter radius comp");
    const bool g92 = block.gcode(ModalGroup_NON_MODAL) == G_92;
    // The tool stays where it is: only the offsets change, so that an
    // absolute word v (G92) names the present position afterwards.
    Coords offsets = settings_.axis_offsets;
    for (int axis = 0; axis < 6; ++axis) {
        const int slot = AXIS_SLOTS[axis];
        if (!block.given(slot))
            continue;
        const double v = length_word(block, slot);
        if (g92) {
            // G92 at X50 with a work offset of 10: G92 X0 gives an offset of 40, and
            // compute_target then maps X0 to 0 + 40 + 10 = 50, the present position.
            double offset = settings_.current_position[axis] - v - settings_.coord_system_offsets[axis];
            if (axis == 2)
                offset -= settings_.tool_length_offset;
            offsets[axis] = offset;
        } else {
            // G52 stores the word itself as the offset.
            offsets[axis] = v;
        }
        if (!valid_coordinate(offsets[axis]))
            return make_result(RESULT_BAD_VALUE, "Coordinate value out of range");
    }
    // Offsets are committed only after every named axis passed the range check, so a failing block
    // leaves them all unchanged.
    settings_.axis_offsets = offsets;
    return InterpResult();
}

InterpResult GCodeInterpreter::run_motion(int motion, const Coords& target, CmdParser& block)
{
    // Feed units are sent before each motion, since the block may have changed the feed mode or
    // the units.
    executor_->set_feed_units(settings_.feed_mode, settings_.metric != 0);
    // Any motion other than a canned cycle marks the stored cycle Z as invalid.
    if (!is_cycle(motion))
        settings_.cycle_old_z_valid = 0;
    switch (motion) {
    case G_0:
    case G_1:
    case G_33:
    case G_33_1:
    case G_76:
        return run_straight(motion, target, block);
    case G_2:
    case G_3:
        return run_arc(motion, target, block);
    // Spline codes are accepted and produce no movement.
    case G_5:
    case G_5_1:
    case G_5_2:
        return InterpResult();
    case G_38_2:
    case G_38_3:
    case G_38_4:
    case G_38_5:
        executor_->process_probe(target);
        // Nothing is ever touched in a simulation: the probe reports no
        // contact, so a loop that probes until it touches ends.
        if (env_)
            env_->set_parameter(PARAM_PROBE_CONTACT, 0);
        // The probe code stays the modal motion, so later axis-only blocks probe again.
        settings_.motion_mode = motion;
        return InterpResult();
    case G_80:
        settings_.motion_mode = G_80;
        return InterpResult();
    default:
        if (is_cycle(motion))
            return run_cycle(motion, target, block);
        // The code is shown divided by ten, codes being kept at ten times the G number.
        return make_internal(RESULT_INTERNAL, "Undefened motion G%d", motion / 10);
    }
}

InterpResult GCodeInterpreter::run_straight(int motion, const Coords& target, const CmdParser& block)
{
    // G1 needs a nonzero feed rate, and in feed-per-revolution mode (feed_mode 1) also a spindle
    // speed.
    if (motion == G_1) {
        if (settings_.feed_rate == 0)
            return make_result(RESULT_SEMANTIC, "Cannot feed with zero feed rate");
        if (settings_.feed_mode == 1 && settings_.spindle_speed == 0)
            return make_result(RESULT_SEMANTIC, "Cannot feed with zero spindle speed in feed per rev mode");
    }
    settings_.motion_mode = motion;
    // Under cutter compensation the move goes through comp_straight, and only in the XY or XZ
    // plane.
    if (comp_active_straight()) {
        if (block.gcode(ModalGroup_NON_MODAL) == G_53)
            return make_result(RESULT_SEMANTIC, "Cannot use G53 with cutter radius comp");
        if (settings_.plane == PLANE_XY || settings_.plane == PLANE_XZ)
            return comp_straight(motion, target);
        return make_result(RESULT_SEMANTIC, "Invalid plane for cutter compensation");
    }
    switch (motion) {
    case G_0:
        executor_->straight_traverce(target);
        break;
    case G_1:
        executor_->straight_feed(target);
        break;
    case G_33:
    case G_33_1:
        return make_result(RESULT_SEMANTIC, "G33 not supported");
    case G_76:
        return make_result(RESULT_SEMANTIC, "G76 not supported");
    default:
        return make_internal(RESULT_INTERNAL, "Undefened motion G%d", motion / 10);
    }
    // The position advances only after the executor has taken the move.
    settings_.current_position = target;
    return InterpResult();
}

} // namespace Interpreter
