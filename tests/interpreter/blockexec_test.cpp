// Block execution: modal groups, M codes, targets with offsets and units,
// the order of executor calls and the refusals of bad blocks.
#include <gtest/gtest.h>

#include "program_runner.h"

using namespace testing_support;
using Interpreter::EnvironmentSimple;

namespace {

// One row of the table-driven call test: a test name, a program text, and the executor calls
// expected for it.
struct CallCase {
    const char* name;
    // Lines are separated by '\n'. Every program here ends with M2, so the run finishes normally.
    const char* program;
    // Each entry is "line: call(args)", with the line number taken from the program. Numbers are
    // printed with four decimals.
    std::vector<std::string> calls; // without set_end_programm
};

class BlockCalls : public ::testing::TestWithParam<CallCase> {};

// Both lists are compared exactly and in order. A case passes only if there are no errors, no
// extra calls and the same call order. For example, "M8 M3" and "M3 M8" must both give
// run_mcode(3) before run_mcode(8).
TEST_P(BlockCalls, ExecutorSeesExactly)
{
    const CallCase& c = GetParam();
    // run_program builds its own environment here, so each case starts from default modes and
    // offsets.
    RunResult r = run_program(c.program);
    EXPECT_EQ(r.errors_text(), std::vector<std::string>{});
    EXPECT_EQ(r.moves(), c.calls);
}

// Worked values: G20 X1 Y-2 reaches the executor as 25.4, -50.8. Dwell X0.5 and U1.25 become 500
// and 1250 ms, while P500 stays 500. With G43 H5 and G44 H5, Z10 is sent as 5 and 15; after G49 it
// is 10. G0 X10 then G92 X0 makes a later X5 go to 15. G52 X5 turns X1 into 6.
const CallCase kCallCases[] = {
    {"RapidWithoutFeedIsFine",
     "G0 X10\nM2\n",
     {"1: straight_traverce(10.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"FeedThenMove",
     "G1 X10 Y5 F100\nM2\n",
     {"1: set_feed_rate(100.0000)", "1: straight_feed(10.0000, 5.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"ModalMotionContinues",
     "G1 X1 F100\nY2\nG91 X1\nM2\n",
     {"1: set_feed_rate(100.0000)", "1: straight_feed(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "2: straight_feed(1.0000, 2.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: straight_feed(2.0000, 2.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"InchWordsBecomeMillimetres",
     "G20 G0 X1 Y-2\nG21 X1\nM2\n",
     {"1: straight_traverce(25.4000, -50.8000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "2: straight_traverce(1.0000, -50.8000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    // A, B and C are degrees: inch mode converts only the lengths.
    {"RotaryWordsAreNotConvertedInInches",
     "G20 G0 X1 B45\nG92 C5\nG0 C10\nM2\n",
     {"1: straight_traverce(25.4000, 0.0000, 0.0000, 0.0000, 45.0000, 0.0000)",
      "3: straight_traverce(25.4000, 0.0000, 0.0000, 0.0000, 45.0000, 5.0000)"}},
    {"SpindleCodeGoesFirst",
     "M8 M3\nM3 M8\nM2\n",
     {"1: run_mcode(3)", "1: run_mcode(8)", "2: run_mcode(3)", "2: run_mcode(8)"}},
    {"ToolChangeOnlyOnNewTool", "M6 T3\nM6 T3\nM6 T4\nM2\n", {"1: set_tool_change(3)", "3: set_tool_change(4)"}},
    {"DwellInMilliseconds",
     "G4 P500\nG4 X0.5\nG4 U1.25\nM2\n",
     {"1: set_dwell(500)", "2: set_dwell(500)", "3: set_dwell(1250)"}},
    // Beside a motion code the dwell takes P; X moves and S and M3 stay.
    {"DwellBesideAMotion",
     "G4 P500 G0 X1 S1000 M3\nM2\n",
     {"1: set_spindle_speed(1000.0000)", "1: run_mcode(3)", "1: set_dwell(500)",
      "1: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"DwellWithAnOddWordWaitsNothing", "G4 Q7\nM2\n", {"1: set_dwell(0)"}},
    {"CssModeKeepsSpindleSpeed",
     "G96 D100 S200\nG97\nM2\n",
     {"1: set_css_spindle_mode(100.0000, 200.0000)", "2: set_regular_spindlemode()"}},
    {"EndStopsTheBlock", "G1 X10 F100 M2\nG0 X5\n", {}},
    {"G28AcceptedWithoutMove", "G28 X0\nM2\n", {}},
    {"ToolLengthOnZ",
     "G43 H5\nG0 Z10\nG44 H5\nG0 Z10\nG49\nG0 Z10\nM2\n",
     {"2: straight_traverce(0.0000, 0.0000, 5.0000, 0.0000, 0.0000, 0.0000)",
      "4: straight_traverce(0.0000, 0.0000, 15.0000, 0.0000, 0.0000, 0.0000)",
      "6: straight_traverce(0.0000, 0.0000, 10.0000, 0.0000, 0.0000, 0.0000)"}},
    {"G92KeepsToolWhereItIs",
     "G0 X10\nG92 X0 Y0\nG90 G0 X5\nM2\n",
     {"1: straight_traverce(10.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: straight_traverce(15.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"G92ThenIncrementalStartsAtTheTool",
     "G0 X10\nG92 X0\nG91 G0 X1\nM2\n",
     {"1: straight_traverce(10.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: straight_traverce(11.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"G52ShiftsProgramZero",
     "G0 X10\nG52 X5\nG0 X1\nM2\n",
     {"1: straight_traverce(10.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: straight_traverce(6.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"G53MovesInMachineCoordinates",
     "G10 L2 P1 X100\nG54\nG0 X1\nG53 G0 X1\nM2\n",
     {"3: straight_traverce(101.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "4: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    // G54 is selected from the start, so its new offsets apply at once.
    {"G10BeforeAnyG54Applies",
     "G10 L2 P1 X10\nG0 X1\nM2\n",
     {"2: straight_traverce(11.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"G10OnSelectedSystemTakesEffect",
     "G54\nG10 L2 P1 X7\nG0 X1\nM2\n",
     {"3: straight_traverce(8.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"ProbeLeavesPositionAlone",
     "G38.2 X5 F10\nG0 Y1\nM2\n",
     {"1: set_feed_rate(10.0000)", "1: process_probe(5.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "2: straight_traverce(0.0000, 1.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"G5AcceptedWithoutMove",
     "G0 X1\nG5 X3\nM2\n",
     {"1: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"ParameterAssignedOnTheLineIsSeen",
     "#1=5 G0 X#1\nM2\n",
     {"1: straight_traverce(5.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"BlockDeleteIsExecuted", "/G0 X3\nM2\n", {"1: straight_traverce(3.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"UnclosedCommentStillMoves",
     "G1 X1 F10 (note\nM2\n",
     {"1: set_feed_rate(10.0000)", "1: straight_feed(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
};

// The lambda turns each case's name into its test name. gtest needs these names to be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Blocks, BlockCalls, ::testing::ValuesIn(kCallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of the refusal test: a one-line program and the error text expected for its first line.
struct ErrorCase {
    const char* program;
    // The runner adds the "1: " prefix itself. The text is then compared character for character,
    // so spacing inside it matters.
    const char* message; // the error of line 1
};

class BlockErrors : public ::testing::TestWithParam<ErrorCase> {};

// Only the first error is checked. Any errors reported after it are ignored.
TEST_P(BlockErrors, FirstLineFails)
{
    RunResult r = run_program(GetParam().program);
    // ASSERT stops the test before front() is called on an empty vector. It also prints the
    // program that produced no error.
    ASSERT_FALSE(r.errors_text().empty()) << GetParam().program;
    EXPECT_EQ(r.errors_text().front(), std::string("1: ") + GetParam().message);
}

// Some rows test bounds from both sides. F0 and F10001 are both refused, and so are T0 and T16.
// G10 L2 is refused with P6 and with P missing.
const ErrorCase kErrorCases[] = {
    {"G1 X10\n", "Cannot feed with zero feed rate"},
    {"F0\n", "Incorrect feed value"},
    {"F10001\n", "Incorrect feed value"},
    {"S60001\n", "Spindle speed  is incorrect"},
    {"X10\n", "Cannot use axis values without a G code that uses them"},
    {"G80 X10\n", "Cannot use axis values with G80"},
    {"G0 G92 X1\n", "Cannot use two G codes that both use axis values"},
    {"G92\n", "All axes missing with G52 or G92"},
    {"G38.2\n", "All axes missing with motion code"},
    {"G93\n", "G93 Inverse Time Mode not supported"},
    {"G95\n", "G95 - is Units per Revolution Mode not supported"},
    {"G96 S100\n", "Word 'D' must be defined for G96 (CSS mode)"},
    {"G96 D100\n", "Word 'S' must be defined for G96 (CSS mode)"},
    {"M6\n", "Tool id is not spesified in M6"},
    {"M6 T0\n", "Invalid tool id used"},
    {"M6 T16\n", "Invalid tool id used"},
    {"G43\n", "Word 'H' must be defined for G43 and G44"},
    {"G10 P1\n", "Word 'L' must be defined for G10"},
    {"G10 L1 P1\n", "Can work only with L2 for G10 "},
    {"G10 L2\n", "Word 'P' must be defined for G10"},
    {"G10 L2 P6\n", "Word 'P' is out of range"},
    {"G4 P1 X1\n", "Too many parameters for dwell G4"},
    {"G4 G0 X1\n", "Word 'P' must be defined for G4"},
    {"G30\n", "run_modal_0 with no G-Code"},
    {"G92.1\n", "G92.1 and G92.2 not implemented yet"},
    {"G7\n", "G7 and G8 does not support yet"},
    {"G33 X1\n", "G33 not supported"},
    {"G76 X1\n", "G76 not supported"},
};

// There is no name generator here, so gtest names these cases by their index in the table.
INSTANTIATE_TEST_SUITE_P(Blocks, BlockErrors, ::testing::ValuesIn(kErrorCases));

// Uses a caller-owned environment so that its parameters and coordinate systems can be read after
// the run.
TEST(BlockExecution, CoordinateSystemSelectionStoresAndLoadsOffsets)
{
    EnvironmentSimple env;
    const double g55[6] = {1, 2, 3, 4, 5, 6};
    // Loads the six offsets into system slot 2, which G55 selects.
    env.set_coord_system(2, g55);
    // G55 appears twice, so selecting the current system again must not disturb its offsets.
    RunResult r = run_program("G55\nG55\nG0 X0 Y0 Z0\nM2\n", &env);
    EXPECT_EQ(env.get_parameter(5220), 2);
    // X0 Y0 Z0 is sent as 1, 2, 3, the G55 offsets. A, B and C come out as 0 even though slot 2
    // holds 4, 5 and 6 for them.
    EXPECT_EQ(r.moves(),
              std::vector<std::string>{"3: straight_traverce(1.0000, 2.0000, 3.0000, 0.0000, 0.0000, 0.0000)"});
}

// G10 writes all six offset parameters of the chosen system. Axes the block does not name are set
// to 0.
TEST(BlockExecution, G10StoresSixOffsets)
{
    EnvironmentSimple env;
    // The same environment is reused for the second run, so the parameters written here are still
    // present there.
    run_program("G10 L2 P1 X5\nM2\n", &env);
    EXPECT_EQ(env.get_parameter(5221), 5);
    // P1's X is 5221 and the next five axes follow it. P3's Y lands at 5262, so each system's
    // block is 20 above the previous one.
    for (int p = 5222; p <= 5226; ++p)
        EXPECT_EQ(env.get_parameter(p), 0) << p;
    run_program("G20 G10 L2 P3 Y1 A1\nM2\n", &env);
    // Y1 under G20 is stored as 25.4 mm.
    EXPECT_DOUBLE_EQ(env.get_parameter(5262), 25.4);
    EXPECT_DOUBLE_EQ(env.get_parameter(5264), 1); // degrees stay degrees
}

TEST(BlockExecution, EffectsBeforeAFailureStay)
{
    // The feed rate is passed before the move fails; the feed mode is stored before G95 fails.
    RunResult r = run_program("F100 G95\nG1 X1\nM2\n");
    // feed_mode is stored even though the same block then fails on G95.
    EXPECT_EQ(r.settings.feed_mode, 1);
    EXPECT_EQ(r.errors_text(), (std::vector<std::string>{"1: G95 - is Units per Revolution Mode not supported",
                                                         "2: Cannot feed with zero feed rate"}));
}

} // namespace
