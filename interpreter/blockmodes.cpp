// The steps of a block that change the modal state: spindle and feed modes,
// feed and speed, plane, units, cutter compensation, tool length offset,
// coordinate system and distance modes.
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/gcodes.h"
#include "interpreter/messages.h"

namespace Interpreter {

namespace {

// Each method is one step of execute_block's fixed sequence and reads one modal group of the
// block, updating settings_ and telling the executor or environment where they must know. An
// absent group reads as -1 and leaves the state as it was, and a failing method stops the block,
// so settings made by earlier steps stay. coord_system_index maps G54 to G59.3 to the work system
// numbers 1 to 9 used by the environment's coordinate tables.
int coord_system_index(int gcode)
{
    switch (gcode) {
    case G_54:
        return 1;
    case G_55:
        return 2;
    case G_56:
        return 3;
    case G_57:
        return 4;
    case G_58:
        return 5;
    case G_59:
        return 6;
    case G_59_1:
        return 7;
    case G_59_2:
        return 8;
    case G_59_3:
        return 9;
    default:
        return -1;
    }
}

} // namespace

InterpResult GCodeInterpreter::set_spindle_mode(CmdParser& block)
{
    const int spindle_mode = block.gcode(ModalGroup_SPINDLE_MODE);
    // G96 needs D and S; both are consumed so that set_feed_and_speed, the next step but one, does
    // not take S as a spindle speed.
    if (spindle_mode == G_96) {
        if (!block.given(PARAM_D))
            return make_result(RESULT_MISSING_VALUE, "Word 'D' must be defined for G96 (CSS mode)");
        if (!block.given(PARAM_S))
            return make_result(RESULT_MISSING_VALUE, "Word 'S' must be defined for G96 (CSS mode)");
        const double d = block.value(PARAM_D), s = block.value(PARAM_S);
        executor_->set_css_spindle_mode(d, s);
        block.words[PARAM_D].given = false;
        block.words[PARAM_S].given = false;
    } else if (spindle_mode == G_97) {
        executor_->set_regular_spindlemode();
    }
    return InterpResult();
}

InterpResult GCodeInterpreter::set_feed_mode(CmdParser& block)
{
    // feed_mode is 0 for units per minute, 1 per revolution and 2 inverse time; G93 and G95 record
    // the mode and then fail the block.
    switch (block.gcode(ModalGroup_FEED_MODE)) {
    case G_93:
        settings_.feed_mode = 2;
        return make_result(RESULT_MISSING_VALUE, "G93 Inverse Time Mode not supported");
    case G_94:
        settings_.feed_mode = 0;
        break;
    case G_95:
        settings_.feed_mode = 1;
        return make_result(RESULT_MISSING_VALUE, "G95 - is Units per Revolution Mode not supported");
    default:
        break;
    }
    return InterpResult();
}

InterpResult GCodeInterpreter::set_feed_and_speed(CmdParser& block)
{
    // F must lie in (0, 10000] and S in (0, 60000]; zero or negative values fail, and a valid
    // value is both kept in settings_ and sent to the executor.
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
    return InterpResult();
}

InterpResult GCodeInterpreter::set_plane_and_units(CmdParser& block)
{
    switch (block.gcode(ModalGroup_PLANE)) {
    case G_17:
        settings_.plane = PLANE_XY;
        break;
    case G_18:
        settings_.plane = PLANE_XZ;
        break;
    case G_19:
        settings_.plane = PLANE_YZ;
        break;
    default:
        break;
    }

    // Units set here already govern this block's target, since compute_target runs after every
    // step.
    switch (block.gcode(ModalGroup_UNITS)) {
    case G_20:
        settings_.metric = 0;
        break;
    case G_21:
        settings_.metric = 1;
        break;
    default:
        break;
    }
    return InterpResult();
}

InterpResult GCodeInterpreter::refuse_lathe_mode(CmdParser& block)
{
    if (block.gcode(ModalGroup_LATHE_DIAMETER) != -1)
        return make_internal(RESULT_INTERNAL, "G7 and G8 does not support yet");
    return InterpResult();
}

InterpResult GCodeInterpreter::set_cutter_comp(CmdParser& block)
{
    const int comp = block.gcode(ModalGroup_CUTTER_COMP);
    if (comp == G_40)
        return comp_stop();
    if (comp != -1)
        return comp_start(comp, block);
    return InterpResult();
}

InterpResult GCodeInterpreter::set_tool_length(CmdParser& block)
{
    switch (block.gcode(ModalGroup_TOOL_LENGTH)) {
    case G_43:
    case G_44:
        if (!block.given(PARAM_H))
            return make_result(RESULT_MISSING_VALUE, "Word 'H' must be defined for G43 and G44");
        {
            // H is itself the offset, not looked up; under G43 a positive H is negated, so H5
            // gives -5 and the stored value is never positive, while G44 keeps H as written.
            const int h = block.ivalue(PARAM_H);
            if (block.gcode(ModalGroup_TOOL_LENGTH) == G_43)
                settings_.tool_length_offset = h > 0 ? -h : h;
            else
                settings_.tool_length_offset = h;
        }
        break;
    case G_49:
        settings_.tool_length_offset = 0;
        break;
    default:
        break;
    }
    return InterpResult();
}

InterpResult GCodeInterpreter::select_coord_system(CmdParser& block)
{
    const int coord = block.gcode(ModalGroup_COORD_SYSTEM);
    if (coord == -1)
        return InterpResult();
    // The work system cannot change while compensation is active.
    if (settings_.comp_side != 0)
        return make_result(RESULT_SEMANTIC, "Cannot change coordinate systems with cutter radius compensation on");
    const int index = coord_system_index(coord);
    // Reselecting the current system does nothing; a change updates the environment's parameter
    // and reloads the offsets compute_target adds.
    if (index != settings_.coord_system) {
        settings_.coord_system = index;
        env_->set_parameter(PARAM_SELECTED_COORD_SYSTEM, index);
        settings_.coord_system_offsets = env_->get_coord_system(index);
    }
    return InterpResult();
}

InterpResult GCodeInterpreter::set_distance_modes(CmdParser& block)
{
    switch (block.gcode(ModalGroup_DISTANCE)) {
    case G_90:
        settings_.incremental = 0;
        break;
    case G_91:
        settings_.incremental = 1;
        break;
    default:
        break;
    }
    // The distance mode for I, J and K, kept apart from that of the axis words.
    switch (block.gcode(ModalGroup_IJK_DISTANCE)) {
    case G_90_1:
        settings_.ijk_incremental = 0;
        break;
    case G_91_1:
        settings_.ijk_incremental = 1;
        break;
    default:
        break;
    }
    // Canned-cycle return mode: 1 for G98, 2 for G99.
    switch (block.gcode(ModalGroup_RETURN_MODE)) {
    case G_98:
        settings_.cycle_return_mode = 1;
        break;
    case G_99:
        settings_.cycle_return_mode = 2;
        break;
    default:
        break;
    }
    return InterpResult();
}

} // namespace Interpreter
