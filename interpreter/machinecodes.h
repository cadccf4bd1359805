// The M codes the interpreter knows and their modal groups, the tool
// numbers it accepts and the numbered parameters with a fixed meaning:
// named once here and used wherever they appear.
#pragma once

namespace Interpreter {

enum MCode {
    M_PROGRAM_STOP = 0,
    M_OPTIONAL_STOP = 1,
    M_PROGRAM_END = 2,
    M_SPINDLE_CLOCKWISE = 3,
    M_SPINDLE_COUNTERCLOCKWISE = 4,
    M_SPINDLE_STOP = 5,
    M_TOOL_CHANGE = 6,
    M_MIST_COOLANT = 7,
    M_FLOOD_COOLANT = 8,
    M_COOLANT_OFF = 9,
    M_PROGRAM_END_REWIND = 30,
    M_PALLET_CHANGE_PAUSE = 60,
    M_CALL_SUBROUTINE = 98,
    M_RETURN_FROM_SUBROUTINE = 99,
};

// M codes are read from 0 up to this bound (excluded): M199 is the last.
constexpr int M_CODE_LIMIT = 200;

// The modal groups of M codes: at most one code of a group in a block.
enum class MGroup { None, Stopping, Spindle, Coolant };

constexpr MGroup m_group(int m)
{
    switch (m) {
    case M_PROGRAM_STOP:
    case M_OPTIONAL_STOP:
    case M_PROGRAM_END:
    case M_PROGRAM_END_REWIND:
    case M_PALLET_CHANGE_PAUSE:
        return MGroup::Stopping;
    case M_SPINDLE_CLOCKWISE:
    case M_SPINDLE_COUNTERCLOCKWISE:
    case M_SPINDLE_STOP:
        return MGroup::Spindle;
    case M_MIST_COOLANT:
    case M_FLOOD_COOLANT:
    case M_COOLANT_OFF:
        return MGroup::Coolant;
    default:
        return MGroup::None;
    }
}

// Starts the spindle turning either way.
constexpr bool starts_spindle(int m)
{
    return m == M_SPINDLE_CLOCKWISE || m == M_SPINDLE_COUNTERCLOCKWISE;
}

// The tool numbers M6 accepts.
constexpr int TOOL_FIRST = 1;
constexpr int TOOL_LAST = 15;

// Set by a probing move: 1 when the probe touched, 0 when not.
constexpr int PARAM_PROBE_CONTACT = 5070;
// Read-only: the loaded tool (number, offsets, diameter, angles,
// orientation) and the current position on each axis.
constexpr int PARAM_TOOL_FIRST = 5400;
constexpr int PARAM_TOOL_LAST = 5413;
constexpr int PARAM_POSITION_FIRST = 5420;
constexpr int PARAM_POSITION_LAST = 5428;

constexpr bool is_read_only_parameter(int number)
{
    return (number >= PARAM_TOOL_FIRST && number <= PARAM_TOOL_LAST) ||
           (number >= PARAM_POSITION_FIRST && number <= PARAM_POSITION_LAST);
}

} // namespace Interpreter
