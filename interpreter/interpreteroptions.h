// What the user may choose about how programs are read: the O-word control
// flow dialect, the folders searched for subroutine files, the bounds on
// loop iterations and on lines executed, and the machinist's safety checks.
// A job fills it from the preferences before a run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Interpreter {

// What a safety check does when a program breaks its rule.
enum class CheckLevel { Off, Warning, Error };

// The checks a careful machinist does by eye on programs the interpreter
// accepts. Lengths are millimetres.
struct SafetyOptions {
    // A rapid that moves in X/Y below the safe height, or descends below it.
    CheckLevel rapid_below_safe_height = CheckLevel::Warning;
    // Feed moves while the spindle is off; a tool change while it turns.
    CheckLevel spindle = CheckLevel::Warning;
    // Moves beyond the machine's travel.
    CheckLevel travel = CheckLevel::Warning;
    // A program that ends with the spindle on or below the safe height.
    CheckLevel program_end = CheckLevel::Warning;
    // The safe height: Z of the work coordinates.
    double safe_height = 0;
    // The machine's travel in machine coordinates, X, Y, Z; none by default.
    std::optional<double> travel_min[3];
    std::optional<double> travel_max[3];

    bool any() const
    {
        return rapid_below_safe_height != CheckLevel::Off || spindle != CheckLevel::Off || travel != CheckLevel::Off ||
               program_end != CheckLevel::Off;
    }
};

struct InterpreterOptions {
    static constexpr long long DEFAULT_LOOP_LIMIT = 10000000;
    // Lines cost 0.2 us (comments), 0.35 us (a loop calling a subroutine
    // file) and up to 0.6 us (moves with arithmetic) here: a run ends within
    // about 10 s. Raise it as the interpreter gets faster.
    static constexpr long long DEFAULT_LINE_LIMIT = 15000000;

    // O-word keywords (sub, call, while, if, ...) steer the program and
    // named parameters #<name> are known; false keeps the classic reading,
    // where the keywords have no flow effect.
    bool oword_flow = true;
    // Searched, in order, after the program's own folder for name.ngc when
    // a called subroutine is not defined in the file.
    std::vector<std::string> subroutine_folders;
    // Loop iterations allowed in one run (every pass back to a loop's start).
    long long loop_limit = DEFAULT_LOOP_LIMIT;
    // Lines executed in one run, in every file and loop, skipped definitions
    // included: the one bound on the time a run takes, whatever its shape.
    long long line_limit = DEFAULT_LINE_LIMIT;
    SafetyOptions safety;
};

} // namespace Interpreter
