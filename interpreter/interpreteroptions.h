// What the user may choose about how programs are read: the O-word control
// flow dialect, the folders searched for subroutine files and the bounds on
// loop iterations and on lines executed. A job fills it from the preferences
// before a run.
#pragma once

#include <string>
#include <vector>

namespace Interpreter {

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
};

} // namespace Interpreter
