// The machining-time estimate against small programs timed by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "interpreter/environmentsimple.h"
#include "interpreter/executorview.h"
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/machiningtime.h"
#include "program_runner.h"

using namespace testing_support;
using namespace Interpreter;

namespace {

struct Times {
    double check = 0; // the check job's executor
    double draw = 0;  // the drawing job's executor
};

// Runs the program through both executors of the application.
Times RunTimed(const std::string& text, double rapid_speed = 0)
{
    TempProgram program(text);
    Times times;
    for (int which = 0; which < 2; ++which) {
        EnvironmentSimple env;
        RecordingLogger logger;
        ExecutorLogWnd check(&logger);
        ExecutorView view(&logger, env.get_feed_speed(), env.get_traverse_speed());
        ExecutorLog& executor = which == 0 ? static_cast<ExecutorLog&>(check) : view;
        if (rapid_speed > 0)
            executor.set_rapid_speed(rapid_speed);
        GCodeInterpreter interp(&env, &executor, &logger);
        EXPECT_TRUE(interp.open_file(program.path().c_str()));
        interp.execute_file();
        (which == 0 ? times.check : times.draw) = executor.machining_seconds();
    }
    return times;
}

TEST(MachiningTime, SmallProgramsTakeTheirHandComputedTime)
{
    const double pi = M_PI;
    const struct {
        const char* name;
        const char* program;
        double seconds;
    } cases[] = {
        // 100 mm at 1000 mm/min, then 50 mm more.
        {"lines", "G1 X100 F1000\nY50\nM2\n", 6 + 3},
        // Rapids at 5000 mm/min: 500 mm and 300 mm (diagonal 3-4-5).
        {"rapids", "G0 X500\nX800\nG0 X980 Y240\nM2\n", 6 + 3.6 + 3.6},
        // A feed of 0 mm: no time.
        {"no move", "G1 X0 F100\nM2\n", 0},
        // Half circle of radius 10 (10π mm) at 100 mm/min after 10 mm.
        {"half circle", "G1 X10 F100\nG3 X-10 Y0 I-10 J0\nM2\n", 6 + 60 * 10 * pi / 100},
        // Full clockwise circle: 20π mm.
        {"full circle", "G1 X10 F100\nG2 X10 Y0 I-10 J0\nM2\n", 6 + 60 * 20 * pi / 100},
        // Two turns by P2: 40π mm.
        {"two turns", "G1 X10 F100\nG2 X10 Y0 I-10 J0 P2\nM2\n", 6 + 60 * 40 * pi / 100},
        // Helix: a full circle that sinks 5 mm.
        {"helix", "G1 X10 F100\nG2 X10 Y0 Z-5 I-10 J0\nM2\n", 6 + 60 * std::hypot(20 * pi, 5) / 100},
        // In the XZ plane (Z first, X second) G2 from X10 to Z10 is a quarter
        // circle of radius 10 (5π mm), G3 the other three quarters.
        {"xz plane G2", "G18\nG1 X10 F100\nG2 X0 Z10 I-10 K0\nM2\n", 6 + 60 * 5 * pi / 100},
        {"xz plane G3", "G18\nG1 X10 F100\nG3 X0 Z10 I-10 K0\nM2\n", 6 + 60 * 15 * pi / 100},
        // Inverse time: each move takes 1/F minutes whatever its length (the
        // G93 line itself is refused, the mode stays).
        {"inverse time", "G93\nG1 X100 F2\nG1 X300 F4\nG2 X100 Y0 I-100 J0 F0.5\nM2\n", 30 + 15 + 120},
        // Per revolution: 0.1 mm/rev at 1000 rpm = 100 mm/min.
        {"per revolution", "S1000 M3\nG95\nG1 X100 F0.1\nM2\n", 60},
        // Per revolution for an arc as well: 10π mm at 0.1 mm/rev, 500 rpm.
        {"per revolution arc", "S500 M3\nG95\nG1 X10 F0.1\nG3 X-10 Y0 I-10 J0\nM2\n",
         60 * 10 / 50.0 + 60 * 10 * pi / 50},
        // Back to units per minute.
        {"back to G94", "G93\nG1 X100 F2\nG94\nG1 X200 F1000\nM2\n", 30 + 6},
        // Dwell: P in milliseconds, X in seconds.
        {"dwell", "G4 P1500\nG4 X2\nM2\n", 3.5},
        // Inches: 1 inch at 10 inch/min.
        {"inches", "G20\nG1 X1 F10\nM2\n", 6},
        // A feed refused as an error times nothing, however long the move
        // (the line with F20000 is refused whole: 200 mm at 1000 mm/min).
        {"refused feed", "G1 X1 F[10**-300]\nG1 X100 F0.5\nG1 X200 F20000\nG1 X300 F1000\nM2\n", 12},
        // Everything together.
        {"mixed", "G0 X50 Y0\nG1 X100 F600\nG4 P500\nG0 X0\nM2\n", 0.6 + 5 + 0.5 + 1.2},
    };
    for (const auto& c : cases) {
        const Times t = RunTimed(c.program);
        EXPECT_NEAR(t.check, c.seconds, 1e-6) << c.name;
        EXPECT_NEAR(t.draw, c.seconds, 1e-6) << c.name;
    }
}

// Accepted feeds that make a time beyond what is shown saturate.
TEST(MachiningTime, EndlessTimeSaturates)
{
    const Times t = RunTimed("G1 X1000000000 F1.5\nG1 X-1000000000\nM2\n");
    EXPECT_EQ(format_duration(t.check), "more than 9999 h");
    EXPECT_EQ(format_duration(t.draw), "more than 9999 h");
}

TEST(MachiningTime, RapidSpeedIsASetting)
{
    EXPECT_EQ(MachiningTime().rapid_speed(), 5000);
    const Times t = RunTimed("G0 X500\nM2\n", 1000);
    EXPECT_NEAR(t.check, 30, 1e-9);
    EXPECT_NEAR(t.draw, 30, 1e-9);
    MachiningTime time;
    time.set_rapid_speed(0); // not a speed: ignored
    EXPECT_EQ(time.rapid_speed(), 5000);
}

TEST(MachiningTime, CannedCyclesCountTheirMovesAndDwells)
{
    // G82 at X10 from Z5 (R2) to Z-3 with a 1 s dwell:
    // rapid 10 mm in XY, rapid 3 mm down to R, feed 5 mm at 60 mm/min,
    // dwell 1 s, rapid 5 mm back up to R (G99).
    const Times t = RunTimed("G0 Z5\nG99 G82 X10 Y0 Z-3 R2 P1000 F60\nG80\nM2\n");
    const double expected = 60 * (5 + 10 + 3) / 5000.0 + 5 + 1 + 60 * 5 / 5000.0;
    EXPECT_NEAR(t.check, expected, 1e-6);
    EXPECT_NEAR(t.draw, expected, 1e-6);
}

TEST(MachiningTime, DurationIsHoursMinutesSeconds)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0:00:00"},
        {0.49, "0:00:00"},
        {0.5, "0:00:01"},
        {59.5, "0:01:00"},
        {3725, "1:02:05"},
        {36000, "10:00:00"},
        {360000, "100:00:00"},
        {-3, "0:00:00"},
        {NAN, "0:00:00"},
        {MAX_SHOWN_SECONDS, "9999:00:00"},
        {MAX_SHOWN_SECONDS + 1, "more than 9999 h"},
        {1e300, "more than 9999 h"},
        {INFINITY, "more than 9999 h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_duration(c.seconds), c.text) << c.seconds;
}

} // namespace
