// Executing one block: modal groups, M codes, targets and straight moves.
#include <climits>
#include <cmath>

#include "gcodeinterpreter.h"
#include "messages.h"
#include "worklimits.h"

namespace Interpreter {

namespace {

constexpr double MM_PER_INCH = 25.4;
const int AXIS_SLOTS[6] = {PARAM_X, PARAM_Y, PARAM_Z, PARAM_A, PARAM_B, PARAM_C};

bool has_axes(const CmdParser& b) {
    for (int slot : AXIS_SLOTS)
        if (b.given(slot))
            return true;
    return false;
}

bool has_ijk(const CmdParser& b) {
    return b.given(PARAM_I) || b.given(PARAM_J) || b.given(PARAM_K);
}

bool is_cycle(int motion) {
    return motion == 730 || motion == 740 || (motion >= 810 && motion <= 890);
}

bool is_arc(int motion) { return motion == 20 || motion == 30; }

bool block_is_empty(const CmdParser& b) {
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

int coord_system_index(int g10) {
    switch (g10) {
    case 540: return 1;
    case 550: return 2;
    case 560: return 3;
    case 570: return 4;
    case 580: return 5;
    case 590: return 6;
    case 591: return 7;
    case 592: return 8;
    case 593: return 9;
    default: return -1;
    }
}

} // namespace

double GCodeInterpreter::length_word(const CmdParser& block, int slot) const {
    double v = block.value(slot);
    // A, B and C are angles in degrees whatever the length units.
    const bool rotary = slot == PARAM_A || slot == PARAM_B || slot == PARAM_C;
    return settings_.metric || rotary ? v : v * MM_PER_INCH;
}

InterpResult GCodeInterpreter::execute_block(CmdParser& block) {
    if (block_is_empty(block))
        return InterpResult();

    const bool executing = owner_ == top_name();
    if (block.has_mcode(98) && executing)
        return call_subroutine(block);

    if (!block.oword_name.empty()) {
        owner_ = block.oword_name;
        return InterpResult();
    }

    if (block.has_mcode(99)) {
        if (executing)
            return InterpResult(RESULT_SUB_RETURN);
        owner_ = top_name();
        return InterpResult();
    }

    if (block.has_mcode(2) || block.has_mcode(30)) {
        const int code = block.has_mcode(2) ? RESULT_END_M2 : RESULT_END_M30;
        InterpResult comp = comp_finish();
        if (!comp.ok())
            return comp;
        executor_->set_end_programm();
        return InterpResult(code);
    }

    if (!executing)
        return InterpResult();

    int motion = -1;
    InterpResult r = select_motion(block, motion);
    if (!r.ok())
        return r;
    motion_ = motion;

    // Spindle mode.
    const int spindle_mode = block.gcode(ModalGroup_SPINDLE_MODE);
    if (spindle_mode == 960) {
        if (!block.given(PARAM_D))
            return make_result(RESULT_MISSING_VALUE, "Word 'D' must be defined for G96 (CSS mode)");
        if (!block.given(PARAM_S))
            return make_result(RESULT_MISSING_VALUE, "Word 'S' must be defined for G96 (CSS mode)");
        const double d = block.value(PARAM_D), s = block.value(PARAM_S);
        executor_->set_css_spindle_mode(d, s);
        block.words[PARAM_D].given = false;
        block.words[PARAM_S].given = false;
    } else if (spindle_mode == 970) {
        executor_->set_regular_spindlemode();
    }

    // Feed mode.
    switch (block.gcode(ModalGroup_FEED_MODE)) {
    case 930:
        settings_.feed_mode = 2;
        return make_result(RESULT_MISSING_VALUE, "G93 Inverse Time Mode not supported");
    case 940:
        settings_.feed_mode = 0;
        break;
    case 950:
        settings_.feed_mode = 1;
        return make_result(RESULT_MISSING_VALUE, "G95 - is Units per Revolution Mode not supported");
    default:
        break;
    }

    // Feed rate and spindle speed.
    if (block.given(PARAM_F)) {
        const double f = block.value(PARAM_F);
        if (!(f > 0 && f <= 10000))
            return make_result(RESULT_BAD_VALUE, "Incorrect feed value");
        settings_.feed_rate = f;
        executor_->set_feed_rate(f);
    }
    if (block.given(PARAM_S)) {
        const double s = block.value(PARAM_S);
        if (!(s > 0 && s <= 60000))
            return make_result(RESULT_BAD_VALUE, "Spindle speed  is incorrect");
        settings_.spindle_speed = s;
        executor_->set_spindle_speed(s);
    }

    // Spindle M codes first, then the tool change, then the rest in order.
    for (int m : block.mcodes) {
        if (m == 3 || m == 4 || m == 5) {
            executor_->run_mcode(m);
            break;
        }
    }
    if (block.has_mcode(6)) {
        if (!block.given(PARAM_T))
            return make_result(RESULT_BAD_VALUE, "Tool id is not spesified in M6");
        const int t = block.ivalue(PARAM_T);
        if (t < 1 || t > 15)
            return make_result(RESULT_BAD_VALUE, "Invalid tool id used");
        if (t != settings_.current_tool) {
            settings_.current_tool = t;
            executor_->set_tool_change(t);
        }
    }
    for (int m : block.mcodes) {
        if (m >= 2 && m <= 6)
            continue;
        if (m == 98 || m == 99)
            return make_internal(RESULT_INTERNAL, "M98,M99 can not called hear");
        executor_->run_mcode(m);
    }

    // G codes in their fixed order.
    const int non_modal = block.gcode(ModalGroup_NON_MODAL);
    if (non_modal == 40) {
        r = run_dwell(block);
        if (!r.ok())
            return r;
    }

    switch (block.gcode(ModalGroup_PLANE)) {
    case 170: settings_.plane = PLANE_XY; break;
    case 180: settings_.plane = PLANE_XZ; break;
    case 190: settings_.plane = PLANE_YZ; break;
    default: break;
    }

    switch (block.gcode(ModalGroup_UNITS)) {
    case 200: settings_.metric = 0; break;
    case 210: settings_.metric = 1; break;
    default: break;
    }

    if (block.gcode(ModalGroup_LATHE_DIAMETER) != -1)
        return make_internal(RESULT_INTERNAL, "G7 and G8 does not support yet");

    const int comp = block.gcode(ModalGroup_CUTTER_COMP);
    if (comp == 400) {
        r = comp_stop();
        if (!r.ok())
            return r;
    } else if (comp != -1) {
        r = comp_start(comp, block);
        if (!r.ok())
            return r;
    }

    switch (block.gcode(ModalGroup_TOOL_LENGTH)) {
    case 430:
    case 440:
        if (!block.given(PARAM_H))
            return make_result(RESULT_MISSING_VALUE, "Word 'H' must be defined for G43 and G44");
        {
            const int h = block.ivalue(PARAM_H);
            if (block.gcode(ModalGroup_TOOL_LENGTH) == 430)
                settings_.tool_length_offset = h > 0 ? -h : h;
            else
                settings_.tool_length_offset = h;
        }
        break;
    case 490:
        settings_.tool_length_offset = 0;
        break;
    default:
        break;
    }

    const int coord = block.gcode(ModalGroup_COORD_SYSTEM);
    if (coord != -1) {
        if (settings_.comp_side != 0)
            return make_result(RESULT_SEMANTIC,
                               "Cannot change coordinate systems with cutter radius compensation on");
        const int index = coord_system_index(coord);
        if (index != settings_.coord_system) {
            settings_.coord_system = index;
            env_->set_parameter(PARAM_SELECTED_COORD_SYSTEM, index);
            settings_.coord_system_offsets = env_->get_coord_system(index);
        }
    }

    switch (block.gcode(ModalGroup_DISTANCE)) {
    case 900: settings_.incremental = 0; break;
    case 910: settings_.incremental = 1; break;
    default: break;
    }
    switch (block.gcode(ModalGroup_IJK_DISTANCE)) {
    case 901: settings_.ijk_incremental = 0; break;
    case 911: settings_.ijk_incremental = 1; break;
    default: break;
    }
    switch (block.gcode(ModalGroup_RETURN_MODE)) {
    case 980: settings_.cycle_return_mode = 1; break;
    case 990: settings_.cycle_return_mode = 2; break;
    default: break;
    }

    switch (non_modal) {
    case -1:
    case 40:
    case 150:
    case 280:
    case 500:
    case 530:
        break;
    case 100:
        r = run_g10(block);
        if (!r.ok())
            return r;
        break;
    case 520:
    case 920:
        r = run_axis_offsets(block);
        if (!r.ok())
            return r;
        break;
    case 921:
    case 922:
    case 923:
        return make_internal(RESULT_INTERNAL, "G92.1 and G92.2 not implemented yet");
    default:
        return make_internal(RESULT_INTERNAL, "run_modal_0 with no G-Code");
    }

    if (motion != -1) {
        const Coords target = compute_target(block);
        for (int axis = 0; axis < 6; ++axis)
            if (!valid_coordinate(target[axis]))
                return make_result(RESULT_BAD_VALUE, "Coordinate value out of range");
        r = run_motion(motion, target, block);
        if (!r.ok())
            return r;
    }
    return InterpResult();
}

InterpResult GCodeInterpreter::select_motion(const CmdParser& block, int& motion) {
    motion = -1;
    const int non_modal = block.gcode(ModalGroup_NON_MODAL);
    const int code = block.gcode(ModalGroup_MOTION);
    // A dwell alone may carry its time in X, so it uses axis words without a
    // move; beside a motion code the axis words belong to the motion.
    const bool axis_user = non_modal == 100 || non_modal == 280 || non_modal == 300 ||
                           non_modal == 520 || non_modal == 920 || (non_modal == 40 && code == -1);
    const bool offsets = non_modal == 520 || non_modal == 920;
    const bool axes = has_axes(block);

    if (code == -1) {
        if (axis_user) {
            if (axes || !offsets)
                return InterpResult();
            return make_result(RESULT_SEMANTIC, "All axes missing with G52 or G92");
        }
        if (axes) {
            if (settings_.motion_mode == -1 || settings_.motion_mode == 800)
                return make_result(RESULT_SEMANTIC, "Cannot use axis values without a G code that uses them");
            motion = settings_.motion_mode;
            return InterpResult();
        }
        if (has_ijk(block) && is_arc(settings_.motion_mode))
            motion = settings_.motion_mode;
        return InterpResult();
    }
    if (code == 800) {
        if (axes) {
            if (!axis_user)
                return make_result(RESULT_SEMANTIC, "Cannot use axis values with G80");
        } else if (offsets) {
            return make_result(RESULT_SEMANTIC, "All axes missing with G52 or G92");
        }
        motion = 800;
        return InterpResult();
    }
    if (axis_user)
        return make_result(RESULT_SEMANTIC, "Cannot use two G codes that both use axis values");
    if (axes || code == 0 || code == 10 || code == 20 || code == 30 || code == 52) {
        motion = code;
        return InterpResult();
    }
    return make_result(RESULT_SEMANTIC, "All axes missing with motion code");
}

Coords GCodeInterpreter::compute_target(const CmdParser& block) const {
    Coords target = settings_.current_position;
    // While compensation runs, words count from the programmed contour and
    // not from the offset tool position.
    if (comp_active_straight() && !settings_.comp_first_move) {
        target.x = settings_.programmed_position.x;
        target.y = settings_.programmed_position.y;
        target.z = settings_.programmed_position.z;
    }
    const bool machine = block.gcode(ModalGroup_NON_MODAL) == 530;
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
            target[axis] = v + settings_.axis_offsets[axis] + settings_.coord_system_offsets[axis];
            if (axis == 2)
                target[axis] += settings_.tool_length_offset;
        }
    }
    return target;
}

InterpResult GCodeInterpreter::run_dwell(CmdParser& block) {
    if (block.gcode(ModalGroup_MOTION) != -1) {
        // Beside a motion code only P is the dwell; the other words stay
        // for the rest of the block.
        if (!block.given(PARAM_P))
            return make_result(RESULT_MISSING_VALUE, "Word 'P' must be defined for G4");
        const double ms = block.value(PARAM_P);
        if (!(ms >= 0 && ms <= INT_MAX))
            return make_result(RESULT_BAD_VALUE, "Word 'P' is out of range");
        executor_->set_dwell(static_cast<int>(ms));
        block.words[PARAM_P].given = false;
        return InterpResult();
    }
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
    if (!(std::fabs(ms) <= MAX_DWELL_MS))
        return make_result(RESULT_BAD_VALUE, "Dwell time out of range");
    executor_->set_dwell(static_cast<int>(ms));
    block.clear_words();
    return InterpResult();
}

InterpResult GCodeInterpreter::run_g10(CmdParser& block) {
    if (!block.given(PARAM_L))
        return make_result(RESULT_MISSING_VALUE, "Word 'L' must be defined for G10");
    if (block.ivalue(PARAM_L) != 2)
        return make_result(RESULT_BAD_VALUE, "Can work only with L2 for G10 ");
    if (!block.given(PARAM_P))
        return make_result(RESULT_MISSING_VALUE, "Word 'P' must be defined for G10");
    const double p_value = block.value(PARAM_P);
    if (!(p_value >= 1 && p_value < 6))
        return make_result(RESULT_BAD_VALUE, "Word 'P' is out of range");
    const int p = static_cast<int>(p_value);
    double values[6];
    for (int axis = 0; axis < 6; ++axis) {
        values[axis] = block.given(AXIS_SLOTS[axis]) ? length_word(block, AXIS_SLOTS[axis]) : 0.0;
        if (!valid_coordinate(values[axis]))
            return make_result(RESULT_BAD_VALUE, "Coordinate value out of range");
    }
    env_->set_coord_system(p, values);
    // The selected system takes its new offsets for the following moves.
    if (p == settings_.coord_system)
        settings_.coord_system_offsets = env_->get_coord_system(p);
    block.clear_block();
    motion_ = -1;
    return InterpResult();
}

InterpResult GCodeInterpreter::run_axis_offsets(const CmdParser& block) {
    if (settings_.comp_side != 0)
        return make_result(RESULT_SEMANTIC, "Cannot change axis offsets with cutter radius comp");
    const bool g92 = block.gcode(ModalGroup_NON_MODAL) == 920;
    // The tool stays where it is: only the offsets change, so that an
    // absolute word v (G92) names the present position afterwards.
    Coords offsets = settings_.axis_offsets;
    for (int axis = 0; axis < 6; ++axis) {
        const int slot = AXIS_SLOTS[axis];
        if (!block.given(slot))
            continue;
        const double v = length_word(block, slot);
        if (g92) {
            double offset = settings_.current_position[axis] - v - settings_.coord_system_offsets[axis];
            if (axis == 2)
                offset -= settings_.tool_length_offset;
            offsets[axis] = offset;
        } else {
            offsets[axis] = v;
        }
        if (!valid_coordinate(offsets[axis]))
            return make_result(RESULT_BAD_VALUE, "Coordinate value out of range");
    }
    settings_.axis_offsets = offsets;
    return InterpResult();
}

InterpResult GCodeInterpreter::run_motion(int motion, const Coords& target, CmdParser& block) {
    executor_->set_feed_units(settings_.feed_mode, settings_.metric != 0);
    if (!is_cycle(motion))
        settings_.cycle_old_z_valid = 0;
    switch (motion) {
    case 0:
    case 10:
    case 330:
    case 331:
    case 760:
        return run_straight(motion, target, block);
    case 20:
    case 30:
        return run_arc(motion, target, block);
    case 50:
    case 51:
    case 52:
        return InterpResult();
    case 382:
    case 383:
    case 384:
    case 385:
        executor_->process_probe(target);
        settings_.motion_mode = motion;
        return InterpResult();
    case 800:
        settings_.motion_mode = 800;
        return InterpResult();
    default:
        if (is_cycle(motion))
            return run_cycle(motion, target, block);
        return make_internal(RESULT_INTERNAL, "Undefened motion G%d", motion / 10);
    }
}

InterpResult GCodeInterpreter::run_straight(int motion, const Coords& target, const CmdParser& block) {
    if (motion == 10) {
        if (settings_.feed_rate == 0)
            return make_result(RESULT_SEMANTIC, "Cannot feed with zero feed rate");
        if (settings_.feed_mode == 1 && settings_.spindle_speed == 0)
            return make_result(RESULT_SEMANTIC, "Cannot feed with zero spindle speed in feed per rev mode");
    }
    settings_.motion_mode = motion;
    if (comp_active_straight()) {
        if (block.gcode(ModalGroup_NON_MODAL) == 530)
            return make_result(RESULT_SEMANTIC, "Cannot use G53 with cutter radius comp");
        if (settings_.plane == PLANE_XY || settings_.plane == PLANE_XZ)
            return comp_straight(motion, target);
        return make_result(RESULT_SEMANTIC, "Invalid plane for cutter compensation");
    }
    switch (motion) {
    case 0:
        executor_->straight_traverce(target);
        break;
    case 10:
        executor_->straight_feed(target);
        break;
    case 330:
    case 331:
        return make_result(RESULT_SEMANTIC, "G33 not supported");
    case 760:
        return make_result(RESULT_SEMANTIC, "G76 not supported");
    default:
        return make_internal(RESULT_INTERNAL, "Undefened motion G%d", motion / 10);
    }
    settings_.current_position = target;
    return InterpResult();
}

} // namespace Interpreter
