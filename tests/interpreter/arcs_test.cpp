// Arcs: what arc_feed receives in every plane and format (centre, rotation,
// end, helix axis), that the start and end lie on the circle, the updated
// position, and the refusals of arcs whose words do not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "interpreter/internal/arcgeometry.h"
#include "program_runner.h"

using namespace testing_support;
using namespace Interpreter;

namespace {

// One arc as the executor saw it, with its start taken from the settings.
struct ArcCall {
    // Start (s1, s2), end (e1, e2) and centre (c1, c2) in the plane's first and second axis.
    double s1, s2, e1, e2, c1, c2;
    int rotation;
};

// Records each arc's geometry and then forwards it, so the textual call log that the expectations
// compare is still written.
class ArcRecorder : public RecordingExecutor {
public:
    using RecordingExecutor::RecordingExecutor;
    void arc_feed(const GCodeSettings& settings, const double& first_end, const double& second_end,
                  const double& first_axis, const double& second_axis, int rotation, const double& axis_end_point,
                  const double& a, const double& b, const double& c) override
    {
        // current_position still holds the arc's start at this point; on_one_circle depends on
        // that to measure the start radius.
        const PlaneAxes p = plane_axes(settings.plane);
        arcs.push_back({settings.current_position[p.first], settings.current_position[p.second], first_end, second_end,
                        first_axis, second_axis, rotation});
        // Forwarding keeps the "arc_feed(...)" line in the executor's calls.
        RecordingExecutor::arc_feed(settings, first_end, second_end, first_axis, second_axis, rotation, axis_end_point,
                                    a, b, c);
    }
    std::vector<ArcCall> arcs;
};

struct ArcRun {
    std::vector<std::string> calls;  // without set_end_programm
    std::vector<std::string> errors; // "line: text"
    std::vector<ArcCall> arcs;
    GCodeSettings settings;
};

// Runs one program on a fresh environment, executor and interpreter, so no state carries from one
// case to the next; an unreadable file gives an empty ArcRun.
ArcRun run_arcs(const std::string& text)
{
    EnvironmentSimple env;
    TempProgram program(text);
    RecordingLogger logger;
    ArcRecorder executor(&logger);
    GCodeInterpreter interp(&env, &executor, &logger);
    ArcRun r;
    if (!interp.open_file(program.path().c_str()))
        return r;
    interp.execute_file();
    // Dropping set_end_programm lets the expected lists end with the last motion.
    for (const auto& c : executor.calls)
        if (c.find("set_end_programm") == std::string::npos)
            r.calls.push_back(c);
    // Only error-level messages are kept, prefixed by the program line so that expectations can
    // name the failing line.
    for (const auto& m : logger.messages)
        if (m.level == LOG_ERROR)
            r.errors.push_back(std::to_string(m.line) + ": " + m.text);
    r.arcs = executor.arcs;
    // The settings after the run give the final position and motion mode.
    r.settings = interp.settings();
    return r;
}

// Keeps only the arc_feed lines in their original order.
std::vector<std::string> only_arcs(const std::vector<std::string>& calls)
{
    std::vector<std::string> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [](const std::string& c) { return c.find("arc_feed") != std::string::npos; });
    return out;
}

// The start and end radius agree as closely as an accepted arc allows.
::testing::AssertionResult on_one_circle(const ArcCall& a)
{
    const double r1 = std::hypot(a.s1 - a.c1, a.s2 - a.c2);
    const double r2 = std::hypot(a.e1 - a.c1, a.e2 - a.c2);
    const double abs_err = std::fabs(r1 - r2);
    // The same rule the interpreter uses: radius at least 0.001, difference at most 0.1, and
    // within 0.001 absolute or 0.1 % relative. For example, a start radius of 1000 and an end
    // radius of 1000.05 differ by 0.05, which is 0.005 %, so the arc passes.
    if (r1 >= 0.001 && abs_err <= 0.1 && (abs_err <= 0.001 || abs_err / std::max(r1, r2) <= 0.001))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "r1=" << r1 << " r2=" << r2;
}

struct ArcCase {
    const char* name;
    const char* program;
    std::vector<std::string> arcs; // the arc_feed calls
};

class ArcFeeds : public ::testing::TestWithParam<ArcCase> {};

// An arc case must log no errors, produce exactly the listed arc_feed calls, and put each recorded
// start and end on one circle.
TEST_P(ArcFeeds, CentreRotationAndEnd)
{
    const ArcCase& c = GetParam();
    const ArcRun r = run_arcs(c.program);
    EXPECT_EQ(r.errors, std::vector<std::string>{});
    EXPECT_EQ(only_arcs(r.calls), c.arcs);
    for (const ArcCall& a : r.arcs)
        EXPECT_TRUE(on_one_circle(a));
}

// arc_feed(first_end, second_end, centre first, centre second, rotation, axis end, A, B, C)
const ArcCase kArcCases[] = {
    // Plane XY: X, Y with centre words I, J and axis Z.
    {"XyHalfCircleClockwise",
     "G17 G2 X10 Y0 I5 J0 F100\nM2\n",
     {"1: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"XyCounterClockwiseFromOffsetStart",
     "G0 X2 Y3\nG3 X2 Y13 I0 J5 F100\nM2\n",
     {"2: arc_feed(2.0000, 13.0000, 2.0000, 8.0000, 1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"XyFullCircle",
     "G2 X0 Y0 I5 J0 F100\nM2\n",
     {"1: arc_feed(0.0000, 0.0000, 5.0000, 0.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"XyHelixAlongZ",
     "G3 X0 Y0 Z-5 I5 J0 F100\nM2\n",
     {"1: arc_feed(0.0000, 0.0000, 5.0000, 0.0000, 1, -5.0000, 0.0000, 0.0000, 0.0000)"}},
    {"XyRadiusHalfCircle",
     "G3 X10 Y0 R5 F100\nG0 X0\nG3 X10 Y0 R-5\nM2\n",
     {"1: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, 1, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, 1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"XyRadiusShortAndLongArc",
     "G2 X10 Y10 R10 F100\nG0 X0 Y0\nG2 X10 Y10 R-10\nG0 X0 Y0\nG3 X10 Y10 R10\nM2\n",
     {"1: arc_feed(10.0000, 10.0000, 10.0000, 0.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: arc_feed(10.0000, 10.0000, 0.0000, 10.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)",
      "5: arc_feed(10.0000, 10.0000, 0.0000, 10.0000, 1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"RadiusJustShortOfTheChordIsASemicircle",
     "G3 X10 Y0 R4.9995 F100\nM2\n",
     {"1: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, 1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"TurnsFromP",
     "G2 X10 Y0 I5 J0 P3 F100\nG3 X0 Y0 I-5 J0 P1.6\nM2\n",
     {"1: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, -3, 0.0000, 0.0000, 0.0000, 0.0000)",
      "2: arc_feed(0.0000, 0.0000, 5.0000, 0.0000, 2, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"RotaryAxesPassedOn",
     "G2 X10 Y0 I5 J0 A30 B-2 C7 F100\nM2\n",
     {"1: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, -1, 0.0000, 30.0000, -2.0000, 7.0000)"}},
    {"IncrementalDistanceMode",
     "G0 X5\nG91 G2 X10 Y0 I5 J0 F100\nM2\n",
     {"2: arc_feed(15.0000, 0.0000, 10.0000, 0.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"AbsoluteCentreMode",
     "G0 X10\nG90.1 G3 X0 Y10 I0 J0 F100\nM2\n",
     {"2: arc_feed(0.0000, 10.0000, 0.0000, 0.0000, 1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"AbsoluteCentreFollowsTheWorkOffset",
     "G10 L2 P1 X100\nG54 G0 X0 Y0\nG90.1 G2 X10 Y0 I5 J0 F100\nM2\n",
     {"3: arc_feed(110.0000, 0.0000, 105.0000, 0.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"IjkOnlyLineIsAFullCircleInTheModalDirection",
     "G2 X10 Y0 I5 J0 F100\nI-5 J0\nM2\n",
     {"1: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)",
      "2: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    // Inch mode: axis words, centre words and R all become millimetres.
    {"InchCentreWords",
     "G20 G2 X1 Y0 I0.5 J0 F100\nM2\n",
     {"1: arc_feed(25.4000, 0.0000, 12.7000, 0.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"InchRadius",
     "G20 G3 X1 Y1 R1 F100\nM2\n",
     {"1: arc_feed(25.4000, 25.4000, 0.0000, 25.4000, 1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    // Plane YZ: Y, Z with J, K and axis X.
    {"YzHalfCircle",
     "G19 G2 Y10 Z0 J5 K0 F100\nM2\n",
     {"1: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"YzHelixAlongX",
     "G19 G3 Y0 Z10 X5 J0 K5 F100\nM2\n",
     {"1: arc_feed(0.0000, 10.0000, 0.0000, 5.0000, 1, 5.0000, 0.0000, 0.0000, 0.0000)"}},
    {"YzRadius",
     "G19 G2 Z10 R5 F100\nM2\n",
     {"1: arc_feed(0.0000, 10.0000, 0.0000, 5.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    // Plane XZ: Z, X with K, I and axis Y.
    {"XzHalfCircle",
     "G18 G2 Z10 X0 K5 I0 F100\nM2\n",
     {"1: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"XzHelixAlongY",
     "G18 G3 X10 Y3 K0 I5 F100\nM2\n",
     {"1: arc_feed(0.0000, 10.0000, 0.0000, 5.0000, 1, 3.0000, 0.0000, 0.0000, 0.0000)"}},
    {"XzRadiusAfterPlaneChange",
     "G18 G3 Z10 R5 F100\nG17 G2 X10 Y0 R5\nM2\n",
     {"1: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, 1, 0.0000, 0.0000, 0.0000, 0.0000)",
      "2: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, -1, 10.0000, 0.0000, 0.0000, 0.0000)"}},
    // The spiral tolerances: 0.001 absolute always, up to 0.1 when within 0.1 %.
    {"SymmetricCentreOffTheChord",
     "G2 X10 Y0 I5 J0.2 F100\nG0 X0 Y0\nG2 X10 Y0 I5 J2\nM2\n",
     {"1: arc_feed(10.0000, 0.0000, 5.0000, 0.2000, -1, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: arc_feed(10.0000, 0.0000, 5.0000, 2.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"SmallRadiusWithinAbsoluteTolerance",
     "G2 X1.0009 Y0 I0.5 J0 F100\nM2\n",
     {"1: arc_feed(1.0009, 0.0000, 0.5000, 0.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"LargeRadiusWithinRelativeTolerance",
     "G2 X2000.05 Y0 I1000 J0 F100\nM2\n",
     {"1: arc_feed(2000.0500, 0.0000, 1000.0000, 0.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
};

// Each case's name becomes the test name, so the names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Arc, ArcFeeds, ::testing::ValuesIn(kArcCases),
                         [](const ::testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    const char* program;
    std::vector<std::string> errors;
};

class ArcRefusals : public ::testing::TestWithParam<RefusalCase> {};

// A refused line must log exactly the listed errors and feed no arc; none of the programs moves,
// so the position stays at the default Coords().
TEST_P(ArcRefusals, FailTheLineWithoutAnArc)
{
    const RefusalCase& c = GetParam();
    const ArcRun r = run_arcs(c.program);
    EXPECT_EQ(r.errors, c.errors);
    EXPECT_EQ(only_arcs(r.calls), std::vector<std::string>{});
    EXPECT_EQ(r.settings.current_position, Coords());
}

// In EndOffTheCircle the radii are 5 and 5.099; the difference of 0.099 is within the 0.1 limit,
// but at 1.94 % it is beyond both 0.001 absolute and 0.1 % relative. In
// LargeRadiusBeyondAbsoluteLimit the difference of 0.2 is only 0.02 %, yet it is above 0.1 and so
// is refused.
const RefusalCase kRefusals[] = {
    {"NoCentreNoRadius", "G2 X10 F100\n", {"1: R I J K words all missing for arc"}},
    {"RadiusAndCentre", "G2 X10 R5 I5 F100\n", {"1: Mixed radius IJK format for arc"}},
    {"ZeroFeed", "G2 X10 Y0 I5 J0\n", {"1: Cannot feed with zero feed rate"}},
    {"ZeroSpindleSpeedPerRevolution",
     "F100\nG95\nG2 X10 Y0 I5 J0\n",
     {"2: G95 - is Units per Revolution Mode not supported",
      "3: Cannot feed with zero spindle speed in feed per rev mode"}},
    {"KInXy", "G17 G2 X10 I5 J0 K1 F100\n", {"1: K word given for arc in XY plane"}},
    {"IMissingInXy", "G17 G2 X10 Y0 J0 F100\n", {"1: I word missing in absolute center arc"}},
    {"JMissingInXyAlsoIncremental",
     "G91.1 G2 X10 Y0 I5 F100\nG90.1 G2 X10 Y0 I5\n",
     {"1: J word missing in absolute center arc", "2: J word missing in absolute center arc"}},
    {"IInYz", "G19 G2 Y10 I1 J5 K0 F100\n", {"1: I word given for arc in YZ plane"}},
    {"JThenKMissingInYz",
     "G19 G2 Y10 F100 K0\nG2 Y10 J5\n",
     {"1: J word missing in absolute center arc", "2: K word missing in absolute center arc"}},
    {"JInXz", "G18 G2 Z10 I0 J1 K5 F100\n", {"1: J word given for arc in XZ plane"}},
    {"IThenKMissingInXz",
     "G18 G2 Z10 K5 F100\nG2 Z10 I0\n",
     {"1: I word missing in absolute center arc", "2: K word missing in absolute center arc"}},
    {"RadiusWithoutPlaneAxes",
     "G17 G2 Z5 R5 F100\nG19 G2 X5 R5\nG18 G2 R5\n",
     {"1: X and Y words missing for arc in XY plane", "2: Y and Z words missing for arc in YZ plane",
      "3: X and Z words missing for arc in XZ plane"}},
    {"ZeroRadiusXy",
     "G2 X10 Y0 I0 J0 F100\n",
     {"1: Zero-radius arc: start=(X0.0000,Y0.0000) center=(X0.0000,Y0.0000) end=(X10.0000,Y0.0000) "
      "r1=0.0000 r2=10.0000"}},
    {"ZeroRadiusXzNamesItsAxes",
     "G18 G3 Z10 X4 K0.0005 I0 F100\n",
     {"1: Zero-radius arc: start=(Z0.0000,X0.0000) center=(Z0.0005,X0.0000) end=(Z10.0000,X4.0000) "
      "r1=0.0005 r2=10.7699"}},
    {"EndOffTheCircle",
     "G2 X10 Y1 I5 J0 F100\n",
     {"1: Radius to end of arc differs from radius to start: start=(X0.0000,Y0.0000) "
      "center=(X5.0000,Y0.0000) end=(X10.0000,Y1.0000) r1=5.0000 r2=5.0990 abs_err=0.09902 rel_err=1.9419%"}},
    {"LargeRadiusBeyondAbsoluteLimit",
     "G19 G3 Y2000.2 K0 J1000 F100\n",
     {"1: Radius to end of arc differs from radius to start: start=(Y0.0000,Z0.0000) "
      "center=(Y1000.0000,Z0.0000) end=(Y2000.2000,Z0.0000) r1=1000.0000 r2=1000.2000 abs_err=0.2 "
      "rel_err=0.0200%"}},
    {"RadiusEndIsStart", "G2 X0 Y0 R5 F100\n", {"1: Current point same as end point of arc"}},
    {"RadiusTooSmall",
     "G3 X10 Y0 R4 F100\nG3 X10 Y0 R-4.998\n",
     {"1: Arc radius too small to reach end point", "2: Arc radius too small to reach end point"}},
};

// Named the same way as the accepted arcs.
INSTANTIATE_TEST_SUITE_P(Arc, ArcRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ArcMotion, PositionIsTheEndOfTheArcIncludingRotaryAxes)
{
    // The arc ends at X10 Z-1 A30, and the incremental rapid adds 1 to X and A, so the rapid's
    // targets show that the position includes the arc's end and its rotary axis.
    const ArcRun r = run_arcs("G2 X10 Y0 Z-1 I5 J0 A30 F100\nG91 G0 X1 A1\nM2\n");
    EXPECT_EQ(r.errors, std::vector<std::string>{});
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[2], "2: straight_traverce(11.0000, 0.0000, -1.0000, 31.0000, 0.0000, 0.0000)");
}

TEST(ArcMotion, FailedGeometryKeepsTheArcModeButWordFailuresDoNot)
{
    // The radius check comes after the motion mode is set, so the next line
    // with axis words is an arc; a word check comes before it.
    const ArcRun geometry = run_arcs("G1 X0 F100\nG2 X10 Y1 I5 J0\nX10 Y0 I5 J0\nM2\n");
    ASSERT_EQ(geometry.errors.size(), 1u);
    EXPECT_EQ(only_arcs(geometry.calls),
              std::vector<std::string>{"3: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, -1, 0.0000, 0.0000, 0.0000, "
                                       "0.0000)"});

    const ArcRun words = run_arcs("G1 X1 F100\nG2 X5\nX3\nM2\n");
    EXPECT_EQ(words.errors, std::vector<std::string>{"2: R I J K words all missing for arc"});
    EXPECT_EQ(words.calls.back(), "3: straight_feed(3.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)");
    EXPECT_EQ(words.settings.motion_mode, 10);
}

TEST(ArcMotion, InverseTimeModeSkipsTheFeedCheck)
{
    // G93 itself is refused, but the mode stays and arcs need no feed rate in it.
    const ArcRun r = run_arcs("G93\nG2 X10 Y0 I5 J0\nM2\n");
    EXPECT_EQ(r.errors, std::vector<std::string>{"1: G93 Inverse Time Mode not supported"});
    EXPECT_EQ(only_arcs(r.calls),
              std::vector<std::string>{"2: arc_feed(10.0000, 0.0000, 5.0000, 0.0000, -1, 0.0000, 0.0000, 0.0000, "
                                       "0.0000)"});
}

// The geometry functions are shared with cutter compensation, which passes
// its own tolerances.
TEST(ArcGeometry, ToleranceParametersAreHonoured)
{
    // Wider tolerances than the defaults, used to show that each field is read.
    ArcTolerances comp;
    comp.radius = 0.00127;
    comp.spiral_absolute = 0.028;
    comp.r_format = 0.00127;
    double c1 = 0, c2 = 0;

    // A start 0.0011 from the centre is zero radius only for the wider tolerance.
    EXPECT_TRUE(arc_center_ijk(PLANE_XY, 0, 0, 0.0022, 0, 0.0011, 0, true, ArcTolerances(), c1, c2).ok());
    EXPECT_EQ(arc_center_ijk(PLANE_XY, 0, 0, 0.0022, 0, 0.0011, 0, true, comp, c1, c2).code, RESULT_SEMANTIC);

    // 0.02 of radius mismatch on radius 5 (0.4 %) is within 0.028 absolute only.
    EXPECT_EQ(arc_center_ijk(PLANE_YZ, 0, 0, 10.02, 0, 5, 0, true, ArcTolerances(), c1, c2).code, RESULT_SEMANTIC);
    EXPECT_TRUE(arc_center_ijk(PLANE_YZ, 0, 0, 10.02, 0, 5, 0, true, comp, c1, c2).ok());

    // A chord 0.0012 longer than the diameter reaches only with 0.00127.
    EXPECT_EQ(arc_center_r(30, 0, 0, 10.0024, 0, 5, ArcTolerances(), c1, c2).message,
              "Arc radius too small to reach end point");
    ASSERT_TRUE(arc_center_r(30, 0, 0, 10.0024, 0, 5, comp, c1, c2).ok());
    // When the radius only just fails to reach, the centre is placed at the chord's midpoint, here
    // (5.0012, 0).
    EXPECT_NEAR(c1, 5.0012, 1e-9);
    EXPECT_NEAR(c2, 0, 1e-9);
}

TEST(ArcGeometry, ZeroRadiusNeverYieldsANonNumber)
{
    // Starting at -1 shows that both outputs are overwritten.
    double c1 = -1, c2 = -1;
    // R0 over a chord of 0.0005 is accepted, and the centre lands on the chord's midpoint
    // (0.00025, 0), so no square root of a negative number is taken.
    ASSERT_TRUE(arc_center_r(20, 0, 0, 0.0005, 0, 0, ArcTolerances(), c1, c2).ok());
    EXPECT_DOUBLE_EQ(c1, 0.00025);
    EXPECT_DOUBLE_EQ(c2, 0);
}

// Move 20 gives a negative rotation and 30 a positive one; without P there is one turn, and P is
// rounded to the nearest whole number, halves up, so 2.4 gives 2 and 2.5 gives 3, up to 10000.
TEST(ArcGeometry, RotationFromTurns)
{
    const struct {
        int move;
        bool given;
        double p;
        int rotation;
    } cases[] = {
        {20, false, 0, -1}, {30, false, 0, 1}, {20, true, 2.4, -2}, {30, true, 2.5, 3}, {20, true, 10000, -10000},
    };
    for (const auto& c : cases) {
        int rotation = 0;
        EXPECT_TRUE(arc_rotation(c.move, c.given, c.p, rotation).ok()) << c.move << " P" << c.p;
        EXPECT_EQ(rotation, c.rotation) << c.move << " P" << c.p;
    }
}

// P must be a whole number of turns from 1 up: a negative or zero P used to
// reverse the direction, and a huge one could not be converted to an int.
TEST(ArcGeometry, TurnsOutOfRangeAreRefused)
{
    // Each value is refused: 0.4 rounds to 0, 10001 is above the limit, ±1e12 are far outside
    // int-sized turns, and NaN compares false against any bound.
    for (double p : {-1.0, 0.0, 0.4, 10001.0, 1e12, -1e12, std::nan("")}) {
        int rotation = 7;
        const InterpResult r = arc_rotation(20, true, p, rotation);
        EXPECT_EQ(r.code, RESULT_SEMANTIC) << "P" << p;
        EXPECT_EQ(r.message, "Number of arc turns P must be from 1 to 10000") << "P" << p;
    }
}

} // namespace
