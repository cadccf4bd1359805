// Canned cycles: the moves each drilling cycle expands into, the sticky
// words, the three planes and the refusals.
#include <gtest/gtest.h>

#include "program_runner.h"

using namespace testing_support;

namespace {

// Expected calls of a move with A, B and C at 0.
std::string traverse(int line, const char* xyz)
{
    // Builds the text run_program records for a rapid: xyz must already hold X, Y and Z with four
    // decimals, and A, B and C are appended as zeros. For example, traverse(2, "10.0000, 10.0000,
    // 5.0000") gives "2: straight_traverce(10.0000, 10.0000, 5.0000, 0.0000, 0.0000, 0.0000)". The
    // spelling traverce must stay as the recorder writes it.
    return std::to_string(line) + ": straight_traverce(" + xyz + ", 0.0000, 0.0000, 0.0000)";
}
// Same format as traverse, for a feed move.
std::string feed(int line, const char* xyz)
{
    return std::to_string(line) + ": straight_feed(" + xyz + ", 0.0000, 0.0000, 0.0000)";
}

// One program and the full ordered list of motion calls it must produce.
struct CycleCase {
    const char* name;
    const char* program;
    // Dwell calls stay in the list, as the G82 case expects set_dwell entries.
    std::vector<std::string> calls; // without set_end_programm and set_feed_rate
};

class CycleMoves : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CycleMoves, ExpandToExactly)
{
    const CycleCase& c = GetParam();
    // Each case runs on its own, so no modal state carries over between cases.
    RunResult r = run_program(c.program);
    EXPECT_EQ(r.errors_text(), std::vector<std::string>{});
    // The whole list is compared in order, so an extra, missing or reordered move fails the case.
    EXPECT_EQ(r.motions(), c.calls);
}

// Worked peck for G83 with R1, Q3 and Z-8: the bottoms are 1-3=-2, -5 and -8. Between pecks the
// tool rises to R, then rapids back to 0.254 above the last bottom (-2+0.254=-1.746). The last
// peck ends exactly at Z-8, and G98, the default, returns to the old level 5. In the G92 case, Z10
// becomes Z0, so R1 maps to 11 and the depth -2 maps to 8. The old level 10 lies below R, so the
// return goes to 11.
const CycleCase kCycleCases[] = {
    {"G81ReturnsToOldLevelWithG98",
     "G0 Z5\nG81 X10 Y10 Z-2 R1 F100\nM2\n",
     {traverse(1, "0.0000, 0.0000, 5.0000"), traverse(2, "10.0000, 10.0000, 5.0000"),
      traverse(2, "10.0000, 10.0000, 1.0000"), feed(2, "10.0000, 10.0000, -2.0000"),
      traverse(2, "10.0000, 10.0000, 5.0000")}},
    {"G99ReturnsToRAndNextLineDrillsAgain",
     "G0 Z5\nG99 G81 X10 Y10 Z-2 R1 F100\nX20\nM2\n",
     {traverse(1, "0.0000, 0.0000, 5.0000"), traverse(2, "10.0000, 10.0000, 5.0000"),
      traverse(2, "10.0000, 10.0000, 1.0000"), feed(2, "10.0000, 10.0000, -2.0000"),
      traverse(2, "10.0000, 10.0000, 1.0000"), traverse(3, "20.0000, 10.0000, 1.0000"),
      feed(3, "20.0000, 10.0000, -2.0000"), traverse(3, "20.0000, 10.0000, 1.0000")}},
    {"G83PecksWithFullRetract",
     "G0 Z5\nG83 X0 Y0 Z-8 R1 Q3 F100\nM2\n",
     {traverse(1, "0.0000, 0.0000, 5.0000"), traverse(2, "0.0000, 0.0000, 5.0000"),
      traverse(2, "0.0000, 0.0000, 1.0000"), feed(2, "0.0000, 0.0000, -2.0000"), traverse(2, "0.0000, 0.0000, 1.0000"),
      traverse(2, "0.0000, 0.0000, -1.7460"), feed(2, "0.0000, 0.0000, -5.0000"), traverse(2, "0.0000, 0.0000, 1.0000"),
      traverse(2, "0.0000, 0.0000, -4.7460"), feed(2, "0.0000, 0.0000, -8.0000"),
      traverse(2, "0.0000, 0.0000, 5.0000")}},
    {"G73BreaksChipsWithoutLeavingTheHole",
     "G0 Z5\nG73 X0 Y0 Z-8 R1 Q3 F100\nM2\n",
     {traverse(1, "0.0000, 0.0000, 5.0000"), traverse(2, "0.0000, 0.0000, 5.0000"),
      traverse(2, "0.0000, 0.0000, 1.0000"), feed(2, "0.0000, 0.0000, -2.0000"), traverse(2, "0.0000, 0.0000, -1.7460"),
      feed(2, "0.0000, 0.0000, -5.0000"), traverse(2, "0.0000, 0.0000, -4.7460"), feed(2, "0.0000, 0.0000, -8.0000"),
      traverse(2, "0.0000, 0.0000, 5.0000")}},
    {"G82DwellsWithStickyP",
     "G0 Z5\nG82 X1 Y0 Z-1 R1 P250.7 F100\nX2\nM2\n",
     {traverse(1, "0.0000, 0.0000, 5.0000"), traverse(2, "1.0000, 0.0000, 5.0000"),
      traverse(2, "1.0000, 0.0000, 1.0000"), feed(2, "1.0000, 0.0000, -1.0000"), "2: set_dwell(250)",
      traverse(2, "1.0000, 0.0000, 5.0000"), traverse(3, "2.0000, 0.0000, 5.0000"),
      traverse(3, "2.0000, 0.0000, 1.0000"), feed(3, "2.0000, 0.0000, -1.0000"), "3: set_dwell(250)",
      traverse(3, "2.0000, 0.0000, 5.0000")}},
    {"IncrementalRepeatsStepAlongX",
     "G0 Z5\nG91 G81 X5 Z-2 R1 L3 F100\nM2\n",
     {traverse(1, "0.0000, 0.0000, 5.0000"), traverse(2, "5.0000, 0.0000, 5.0000"),
      traverse(2, "5.0000, 0.0000, 1.0000"), feed(2, "5.0000, 0.0000, -2.0000"), traverse(2, "5.0000, 0.0000, 5.0000"),
      traverse(2, "10.0000, 0.0000, 5.0000"), traverse(2, "10.0000, 0.0000, 1.0000"),
      feed(2, "10.0000, 0.0000, -2.0000"), traverse(2, "10.0000, 0.0000, 5.0000"),
      traverse(2, "15.0000, 0.0000, 5.0000"), traverse(2, "15.0000, 0.0000, 1.0000"),
      feed(2, "15.0000, 0.0000, -2.0000"), traverse(2, "15.0000, 0.0000, 5.0000")}},
    {"AbsoluteRepeatsDrillTheSameHole",
     "G0 Z5\nG99 G81 X5 Z-2 R1 L2 F100\nM2\n",
     {traverse(1, "0.0000, 0.0000, 5.0000"), traverse(2, "5.0000, 0.0000, 5.0000"),
      traverse(2, "5.0000, 0.0000, 1.0000"), feed(2, "5.0000, 0.0000, -2.0000"), traverse(2, "5.0000, 0.0000, 1.0000"),
      traverse(2, "5.0000, 0.0000, 1.0000"), feed(2, "5.0000, 0.0000, -2.0000"),
      traverse(2, "5.0000, 0.0000, 1.0000")}},
    {"XZPlaneDrillsAlongY",
     "G0 Y5\nG18 G81 X5 Z5 Y-2 R1 F100\nM2\n",
     {traverse(1, "0.0000, 5.0000, 0.0000"), traverse(2, "5.0000, 5.0000, 5.0000"),
      traverse(2, "5.0000, 1.0000, 5.0000"), feed(2, "5.0000, -2.0000, 5.0000"),
      traverse(2, "5.0000, 5.0000, 5.0000")}},
    {"BelowRFirstRisesToR",
     "G18 G81 X5 Z5 Y-2 R1 F100\nM2\n",
     {traverse(1, "0.0000, 1.0000, 0.0000"), traverse(1, "5.0000, 1.0000, 5.0000"), feed(1, "5.0000, -2.0000, 5.0000"),
      traverse(1, "5.0000, 1.0000, 5.0000")}},
    {"YZPlaneDrillsAlongX",
     "G0 X5\nG19 G81 Y2 Z3 X-1 R1 F100\nM2\n",
     {traverse(1, "5.0000, 0.0000, 0.0000"), traverse(2, "5.0000, 2.0000, 3.0000"),
      traverse(2, "1.0000, 2.0000, 3.0000"), feed(2, "-1.0000, 2.0000, 3.0000"),
      traverse(2, "5.0000, 2.0000, 3.0000")}},
    // The old level is kept over a run of cycle blocks, even when G99 was
    // used in between, and is forgotten after another motion.
    {"OldLevelLastsWhileCyclesFollow",
     "G0 Z5\nG99 G81 X1 Z-1 R1 F100\nG98 X2\nG0 Z3\nG81 X3 Z-1\nM2\n",
     {traverse(1, "0.0000, 0.0000, 5.0000"), traverse(2, "1.0000, 0.0000, 5.0000"),
      traverse(2, "1.0000, 0.0000, 1.0000"), feed(2, "1.0000, 0.0000, -1.0000"), traverse(2, "1.0000, 0.0000, 1.0000"),
      traverse(3, "2.0000, 0.0000, 5.0000"), traverse(3, "2.0000, 0.0000, 1.0000"), feed(3, "2.0000, 0.0000, -1.0000"),
      traverse(3, "2.0000, 0.0000, 5.0000"), traverse(4, "2.0000, 0.0000, 3.0000"),
      traverse(5, "3.0000, 0.0000, 3.0000"), traverse(5, "3.0000, 0.0000, 1.0000"), feed(5, "3.0000, 0.0000, -1.0000"),
      traverse(5, "3.0000, 0.0000, 3.0000")}},
    // Depth and R are lengths: inch mode converts them like the hole position.
    {"InchDepthAndRAreConverted",
     "G20 G0 Z1\nG81 X1 Z-0.5 R0.1 F10\nM2\n",
     {traverse(1, "0.0000, 0.0000, 25.4000"), traverse(2, "25.4000, 0.0000, 25.4000"),
      traverse(2, "25.4000, 0.0000, 2.5400"), feed(2, "25.4000, 0.0000, -12.7000"),
      traverse(2, "25.4000, 0.0000, 25.4000")}},
    {"InchIncrementalStepsAreConverted",
     "G20 G91 G81 X1 Z-0.1 R0.1 L2 F10\nM2\n",
     {traverse(1, "0.0000, 0.0000, 2.5400"), traverse(1, "25.4000, 0.0000, 2.5400"),
      feed(1, "25.4000, 0.0000, -2.5400"), traverse(1, "25.4000, 0.0000, 2.5400"),
      traverse(1, "50.8000, 0.0000, 2.5400"), feed(1, "50.8000, 0.0000, -2.5400"),
      traverse(1, "50.8000, 0.0000, 2.5400")}},
    // The work offset of G54 (in force from the start) and a G92 offset
    // shift the depth and R like any Z word.
    {"WorkOffsetShiftsDepthAndR",
     "G10 L2 P1 Z-100\nG0 Z5\nG81 X0 Z-2 R1 F100\nM2\n",
     {traverse(2, "0.0000, 0.0000, -95.0000"), traverse(3, "0.0000, 0.0000, -95.0000"),
      traverse(3, "0.0000, 0.0000, -99.0000"), feed(3, "0.0000, 0.0000, -102.0000"),
      traverse(3, "0.0000, 0.0000, -95.0000")}},
    {"G92OffsetShiftsDepthAndR",
     "G0 Z10\nG92 Z0\nG81 X0 Z-2 R1 F100\nM2\n",
     {traverse(1, "0.0000, 0.0000, 10.0000"), traverse(3, "0.0000, 0.0000, 11.0000"),
      traverse(3, "0.0000, 0.0000, 11.0000"), feed(3, "0.0000, 0.0000, 8.0000"),
      traverse(3, "0.0000, 0.0000, 11.0000")}},
};

// The name field becomes the test name, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Cycles, CycleMoves, ::testing::ValuesIn(kCycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A program that must be refused, and its first and only error.
struct CycleError {
    const char* program;
    const char* error; // "line: text"
};

class CycleRefusals : public ::testing::TestWithParam<CycleError> {};

TEST_P(CycleRefusals, Report)
{
    RunResult r = run_program(GetParam().program);
    // The whole error list is compared, so a program that reports a second error also fails.
    EXPECT_EQ(r.errors_text(), std::vector<std::string>{GetParam().error}) << GetParam().program;
}

// Each program fails on the first line that breaks a rule. The last case shows the cycle bottom is
// forgotten once G0 replaces the cycle as motion mode.
const CycleError kCycleErrors[] = {
    {"G81 X10 Y10 R1 F100\nM2\n", "1: Z value unspecified in XY plane canned cycle"},
    {"G18 G81 X1 Z1 R1 F100\nM2\n", "1: Y value unspecified in XZ plane canned cycle"},
    {"G19 G81 Y1 Z1 R1 F100\nM2\n", "1: X value unspecified in YZ plane canned cycle"},
    {"G81 Z2 R1 F100\nM2\n", "1: R less than Z in cycle in XY plane"},
    {"G18 G81 Y2 R1 F100\nM2\n", "1: R less than Y in cycle in XZ plane"},
    {"G19 G81 X2 R1 F100\nM2\n", "1: R less than X in cycle in YZ plane"},
    {"G81 X1 Z-1 R1 L0 F100\nM2\n", "1: Cannot do zero repeats of cycle"},
    {"G81 X1 Z-1 R1\nM2\n", "1: Cannot feed with zero feed rate"},
    {"G82 X1 Z-1 R1 F100\nM2\n", "1: Dwell time P word missing with G82"},
    {"G73 X1 Z-1 R1 F100\nM2\n", "1: Q word missing with g73"},
    {"G83 X1 Z-1 R1 F100\nM2\n", "1: Q word missing with G83"},
    {"G83 X1 Z-1 R1 Q-1 F100\nM2\n", "1: Negative or zero Q value used"},
    {"G74 X1 Z-1 R1 F100\nM2\n", "1: G74 & G84 not supported yet"},
    {"G84 X1 Z-1 R1 F100\nM2\n", "1: G74 & G84 not supported yet"},
    {"G85 X1 Z-1 R1 F100\nM2\n", "1: [G85;G88] not supported yet"},
    {"G89 X1 Z-1 R1 F100\nM2\n", "1: [G85;G88] not supported yet"},
    {"G41 D0\nG81 X1 Z-1 R1 F100\nM2\n", "2: Cannot use canned cycles with cutter compensation on"},
    // The bottom is sticky only while the cycle stays the motion mode.
    {"G81 X1 Z-1 R1 F100\nG0 X0\nG81 X2\nM2\n", "3: Z value unspecified in XY plane canned cycle"},
};

// With no name generator, the cases are numbered by their index in the table.
INSTANTIATE_TEST_SUITE_P(Cycles, CycleRefusals, ::testing::ValuesIn(kCycleErrors));

// A peck's Q is a length in the program's units like Z and R: an inch
// program pecks as the same program in millimetres does.
TEST(CycleState, PeckDepthFollowsTheUnits)
{
    // Each inch value times 25.4 gives the millimetre value: 0.2 to 5.08, 0.3 to 7.62, 0.04 to
    // 1.016, Q0.12 to 3.048 and F4 to 101.6.
    for (const char* cycle : {"G83", "G73"}) {
        const RunResult inch = run_program(std::string("G20 G0 Z0.2\n") + cycle + " X0 Y0 Z-0.3 R0.04 Q0.12 F4\nM2\n");
        const RunResult mm =
            run_program(std::string("G21 G0 Z5.08\n") + cycle + " X0 Y0 Z-7.62 R1.016 Q3.048 F101.6\nM2\n");
        // Motions leave out set_feed_rate, so only the moves and their order are compared.
        EXPECT_EQ(inch.motions(), mm.motions()) << cycle;
        // Catches the case where both runs agree but Q is left unconverted. Over the 8.636 mm from
        // R to the bottom, a 0.12 mm peck would take 72 pecks, far above 20 calls. A 3.048 mm peck
        // takes three.
        EXPECT_LT(inch.motions().size(), 20u) << cycle;
    }
}

// The approach moves are emitted as they are reached, so a refusal cannot take them back.
TEST(CycleState, FailedCycleKeepsReportedMovesAndPosition)
{
    // The approach is reported before the unsupported cycle is refused; the
    // position stays where it was and the motion mode is not taken.
    RunResult r = run_program("G0 Z5\nG86 X3 Z-1 R1 F100\nM2\n");
    // The refusal is the only error, and M2 still ends the program.
    EXPECT_EQ(r.errors_text(), std::vector<std::string>{"2: [G85;G88] not supported yet"});
    // The feed rate is set, and the rapids to X3 and down to R1 are already released when G86 is
    // refused.
    EXPECT_EQ(r.moves(),
              (std::vector<std::string>{traverse(1, "0.0000, 0.0000, 5.0000"), "2: set_feed_rate(100.0000)",
                                        traverse(2, "3.0000, 0.0000, 5.0000"), traverse(2, "3.0000, 0.0000, 1.0000")}));
    // The stored position stays at Z5 over the origin, not at X3 Z1 where the released rapids
    // ended.
    EXPECT_EQ(format_coords(r.settings.current_position), "0.0000, 0.0000, 5.0000, 0.0000, 0.0000, 0.0000");
    EXPECT_EQ(r.settings.motion_mode, 0);
}

TEST(CycleState, StickyWordsAndFinalPosition)
{
    // G99 sends the final retract to R, not to the old level 5.
    RunResult r = run_program("G0 Z5\nG99 G83 X4 Y2 Z-3 R2 Q1.5 F100\nM2\n");
    EXPECT_EQ(r.errors_text(), std::vector<std::string>{});
    // G83 is stored as 830, so a plain X or Y on a later line would repeat the cycle.
    EXPECT_EQ(r.settings.motion_mode, 830);
    EXPECT_DOUBLE_EQ(r.settings.cycle_r, 2);
    EXPECT_DOUBLE_EQ(r.settings.cycle_q, 1.5);
    // The bottom is kept as programmed, so later cycle blocks may leave out Z.
    EXPECT_DOUBLE_EQ(r.settings.cycle_last_z, -3);
    // With no L word, the cycle runs once.
    EXPECT_EQ(r.settings.cycle_repeats, 1);
    // The hole position is X4 Y2, and Z ends at R=2 because of G99.
    EXPECT_EQ(format_coords(r.settings.current_position), "4.0000, 2.0000, 2.0000, 0.0000, 0.0000, 0.0000");
}

} // namespace
