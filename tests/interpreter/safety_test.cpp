// The machinist's safety checks: for each rule, programs where it fires,
// where it must not, the rule turned off and the rule made an error.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "program_runner.h"

using namespace Interpreter;
using testing_support::run_program;
using testing_support::RunResult;

namespace {

using Tweak = std::function<void(SafetyOptions&)>;

struct SafetyCase {
    const char* name;
    const char* program;
    Tweak tweak;                       // the options of the case; nullptr: the defaults
    std::vector<std::string> expected; // every message, as "level line: text"
};

void off(CheckLevel SafetyOptions::*rule, SafetyOptions& o)
{
    o.*rule = CheckLevel::Off;
}
void error(CheckLevel SafetyOptions::*rule, SafetyOptions& o)
{
    o.*rule = CheckLevel::Error;
}

void machine(SafetyOptions& o)
{
    o.travel_max[0] = 100;
    o.travel_min[2] = -50;
}

RunResult run_case(const SafetyCase& c)
{
    InterpreterOptions options;
    if (c.tweak)
        c.tweak(options.safety);
    return run_program(c.program, nullptr, -1, options);
}

const char* const RAPID_LOW = "G0 Z-2\nG0 X10\nG0 Z5\nM2\n";
const char* const SPINDLE_OFF = "F100\nG1 X1\nG1 X2\nM3\nG1 X3\nM5\nG1 X4\nG0 Z1\nM2\n";
const char* const BEYOND = "G0 X50\nG0 X120\nG0 X130\nG0 X50\nG0 X150\nM2\n";
const char* const ENDS_LOW_AND_TURNING = "F100 S1000 M3\nG1 Z-1\nM2\n";

const SafetyCase CASES[] = {
    // A rapid below the safe height: sideways, or down towards the material.
    {"rapid fires",
     RAPID_LOW,
     nullptr,
     {"1 1: Rapid move below the safe height (Z-2.000 < 0.000)",
      "1 2: Rapid move below the safe height (Z-2.000 < 0.000)"}},
    {"rapid above, rising or down into its own hole",
     "S1000 M3 F100\nG0 Z5\nG0 X10 Y10\nG1 Z-2\nG0 Z1\n"
     "G0 Z-1.9\nG1 Z-4\nG0 Z5\nG0 Z0.5\nM5\nM2\n",
     nullptr,
     {}},
    {"rapid in work coordinates",
     "G10 L2 P1 Z-50\nG54\nG0 Z5\nG0 X10\nG0 Z-1\nG0 Z5\nM2\n",
     nullptr,
     {"1 5: Rapid move below the safe height (Z-1.000 < 0.000)"}},
    {"rapid with a higher safe height",
     "G0 Z5\nG0 X10\nG0 Z12\nM2\n",
     [](SafetyOptions& o) { o.safe_height = 10; },
     {"1 2: Rapid move below the safe height (Z5.000 < 10.000)"}},
    {"rapid off", RAPID_LOW, [](SafetyOptions& o) { off(&SafetyOptions::rapid_below_safe_height, o); }, {}},
    {"rapid made an error",
     RAPID_LOW,
     [](SafetyOptions& o) { error(&SafetyOptions::rapid_below_safe_height, o); },
     {"2 1: Rapid move below the safe height (Z-2.000 < 0.000)",
      "2 2: Rapid move below the safe height (Z-2.000 < 0.000)"}},

    // Cutting with the spindle off: once a stretch; a tool change while it turns.
    {"spindle off fires once a stretch",
     SPINDLE_OFF,
     nullptr,
     {"1 2: Feed move with the spindle off (no M3 or M4 before it)",
      "1 7: Feed move with the spindle off (no M3 or M4 before it)"}},
    {"spindle off on an arc and in a cycle",
     "F100\nG2 X2 I1 J0\nM3\nM5\nG0 Z5\nG81 X5 Z-1 R1\nG80\nM2\n",
     nullptr,
     {"1 2: Feed move with the spindle off (no M3 or M4 before it)",
      "1 6: Feed move with the spindle off (no M3 or M4 before it)"}},
    {"spindle on, and M5 before the tool change", "F100 S1000 M4\nG1 X1\nG3 X2 I0.5 J0\nM5\nM6 T2\nM2\n", nullptr, {}},
    {"tool change while the spindle turns",
     "S1000 M3\nM6 T2\nM5\nM2\n",
     nullptr,
     {"1 2: Tool change with the spindle on (no M5 before M6)"}},
    {"spindle off", SPINDLE_OFF, [](SafetyOptions& o) { off(&SafetyOptions::spindle, o); }, {}},
    {"spindle made an error",
     "S1000 M3\nM6 T2\nM5\nM2\n",
     [](SafetyOptions& o) { error(&SafetyOptions::spindle, o); },
     {"2 2: Tool change with the spindle on (no M5 before M6)"}},

    // Feeds before any F and a feed of zero stay the interpreter's own errors.
    {"feed before any F", "S1000 M3\nG1 X1\nM5\nM2\n", nullptr, {"2 2: Cannot feed with zero feed rate"}},
    {"feed of zero", "S1000 M3\nF0\nM5\nM2\n", nullptr, {"2 2: Incorrect feed value"}},

    // The machine's travel: one message a stretch of lines, at its first line.
    {"travel fires once a stretch",
     BEYOND,
     machine,
     {"1 2: Moves beyond the machine's travel up to line 3 (X130.000 > 100.000, 30.000 over)",
      "1 5: Move beyond the machine's travel (X150.000 > 100.000, 50.000 over)"}},
    {"travel passed by an arc between its ends",
     "S1000 M3 F100\nG0 X90\nG2 X90 Y-20 I5 J-10\nG0 Z-60\n"
     "G0 Z0\nG0 X0 Y0\nM5\nM2\n",
     machine,
     // A stretch is told when it ends, after what its last line said.
     {"1 4: Rapid move below the safe height (Z-60.000 < 0.000)",
      "1 3: Move beyond the machine's travel (X106.180 > 100.000, 6.180 over)",
      "1 4: Move beyond the machine's travel (Z-60.000 < -50.000, 10.000 over)"}},
    {"travel: an arc turning away from the limit, then a whole circle",
     "S1000 M3 F100\nG0 X90\nG3 X90 Y-20 I5 J-10\nG0 Y0\nG2 X90 Y0 I5 J-10\nG0 X0\nM5\nM2\n",
     machine,
     {"1 5: Move beyond the machine's travel (X106.180 > 100.000, 6.180 over)"}},
    {"travel without limits", BEYOND, nullptr, {}},
    {"travel off", BEYOND, [](SafetyOptions& o) { machine(o), off(&SafetyOptions::travel, o); }, {}},
    {"travel made an error",
     "G0 X150\nM2\n",
     [](SafetyOptions& o) { machine(o), error(&SafetyOptions::travel, o); },
     {"2 1: Move beyond the machine's travel (X150.000 > 100.000, 50.000 over)"}},

    // How the program ends.
    {"end with the spindle on and below the safe height",
     ENDS_LOW_AND_TURNING,
     nullptr,
     {"1 3: Program ends with the spindle on (no M5 before the end)",
      "1 3: Program ends below the safe height (Z-1.000 < 0.000)"}},
    {"end stopped and up", "F100 S1000 M3\nG1 Z-1\nM5\nG0 Z5\nM30\n", nullptr, {}},
    {"end off", ENDS_LOW_AND_TURNING, [](SafetyOptions& o) { off(&SafetyOptions::program_end, o); }, {}},
    {"end made an error",
     ENDS_LOW_AND_TURNING,
     [](SafetyOptions& o) { error(&SafetyOptions::program_end, o); },
     {"2 3: Program ends with the spindle on (no M5 before the end)",
      "2 3: Program ends below the safe height (Z-1.000 < 0.000)"}},
};

} // namespace

TEST(Safety, EachRuleFiresKeepsQuietTurnsOffAndBecomesAnError)
{
    for (const SafetyCase& c : CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_case(c).all_messages(), c.expected);
    }
}

// The checks only watch: the machine actions reach the executor unchanged.
TEST(Safety, TheExecutorGetsEveryActionUnchanged)
{
    const char* program = "G10 L2 P1 Z-5\nG54 G0 Z-2\nF100\nG1 X1\nG2 X3 I1\nG81 X5 Z-3 R1\nG80\nG38.2 Z-9\n"
                          "S1000 M3\nM6 T2\nG4 P0.5\nG96 D100 S200\nG97\nM8\nG0 X500\n";
    InterpreterOptions quiet;
    quiet.safety = SafetyOptions();
    quiet.safety.rapid_below_safe_height = quiet.safety.spindle = quiet.safety.travel = quiet.safety.program_end =
        CheckLevel::Off;
    InterpreterOptions watched;
    watched.safety.travel_max[0] = 10;
    const RunResult without = run_program(program, nullptr, -1, quiet);
    const RunResult with = run_program(program, nullptr, -1, watched);
    EXPECT_EQ(with.calls, without.calls);
    EXPECT_GT(with.messages.size(), without.messages.size());
}

// A flood is cut: at most a hundred warnings, then one line that says so;
// errors are never cut by the checks (the run's own error limit ends it).
TEST(Safety, AFloodOfWarningsIsCut)
{
    std::string program = "G0 Z-1\n";
    for (int i = 1; i <= 150; ++i)
        program += "G0 X" + std::to_string(i) + "\n";
    program += "G0 Z5\nM2\n";
    const RunResult r = run_program(program);
    ASSERT_EQ(r.messages.size(), 101u);
    EXPECT_EQ(r.messages.back().level, LOG_INFO);
    EXPECT_EQ(r.messages.back().text, "More than 100 safety warnings: further ones are not shown");
}
