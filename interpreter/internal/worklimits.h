// Bounds on the work that one line or one run may ask for, so that a short
// hostile program ends with an error instead of hanging or exhausting memory.
#pragma once

#include <cmath>

namespace Interpreter {

// Turns of one arc (P of G2/G3).
constexpr int MAX_ARC_TURNS = 10000;
// Repeats of one canned-cycle block (L).
constexpr int MAX_CYCLE_REPEATS = 10000;
// Peck steps of one G73/G83 block, all repeats together.
constexpr double MAX_CYCLE_PECKS = 1000000;
// Repeats of one subroutine call (L of M98).
constexpr int MAX_SUB_REPEATS = 100000;
// Lines run inside subroutine bodies during one run: nested repeats multiply.
constexpr long long DEFAULT_MAX_SUB_LINES = 10000000;
// Largest coordinate, offset or radius in millimetres, after units and
// offsets. Far beyond any machine; it keeps sums of lengths finite and every
// coordinate within the range of a float in the drawn path.
constexpr double MAX_COORDINATE = 1.0e9;
// Longest dwell in milliseconds (the range of an int).
constexpr double MAX_DWELL_MS = 2147483647.0;

inline bool valid_coordinate(double v)
{
    return std::isfinite(v) && std::fabs(v) <= MAX_COORDINATE;
}

} // namespace Interpreter
