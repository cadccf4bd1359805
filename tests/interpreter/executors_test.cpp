// Executors: bookkeeping of boxes and lengths, output lines, track points.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "program_runner.h"

using namespace testing_support;
using namespace Interpreter;

namespace {

TEST(ExecutorLog, BoxAndLengthsLeaveOutTheOrigin) {
    RunResult r = run_program("G0 X10\nG1 Y10 F100\nM2\n");
    EXPECT_DOUBLE_EQ(r.rapid, 10);
    EXPECT_DOUBLE_EQ(r.cutting, 10);
    EXPECT_FALSE(r.box_empty);
    EXPECT_EQ(r.box_min, Coords(10, 0, 0));
    EXPECT_EQ(r.box_max, Coords(10, 10, 0));
}

TEST(ExecutorLog, ProbeChangesNeitherBoxNorLengths) {
    RunResult r = run_program("G38.2 X5 F10\nM2\n");
    EXPECT_TRUE(r.box_empty);
    EXPECT_EQ(r.rapid + r.cutting, 0);
}

TEST(ExecutorLogWnd, OutputStopsAfter99Lines) {
    RecordingLogger logger;
    ExecutorLogWnd executor(&logger);
    executor.set_logging(true);
    executor.set_line_number(4);
    executor.straight_feed(Coords(10, 0, -1));
    executor.straight_traverce(Coords(1, 2, 3));
    executor.set_feed_rate(12.5);
    executor.set_tool_change(3);
    executor.run_mcode(8);
    executor.set_dwell(10);
    ASSERT_EQ(logger.messages.size(), 6u);
    EXPECT_EQ(logger.messages[0].text, "straight_feed [10.000000 0.000000 -1.000000]");
    EXPECT_EQ(logger.messages[0].level, LOG_INFO);
    EXPECT_EQ(logger.messages[0].line, 4);
    EXPECT_EQ(logger.messages[1].text, "straight_traverce[1.000000 2.000000 3.000000]");
    EXPECT_EQ(logger.messages[2].text, "set_feed_rate 12.500000");
    EXPECT_EQ(logger.messages[3].text, "set_tool_change 3");
    EXPECT_EQ(logger.messages[4].text, "run_mcode 8");
    EXPECT_EQ(logger.messages[5].text, "set_dwell");

    for (int i = 0; i < 150; ++i)
        executor.straight_feed(Coords(i, 0, 0));
    ASSERT_EQ(logger.messages.size(), 100u);
    EXPECT_EQ(logger.messages[98].level, LOG_INFO);
    EXPECT_EQ(logger.messages[99].level, LOG_NOTICE);
    EXPECT_EQ(logger.messages[99].line, -1);
    EXPECT_EQ(logger.messages[99].text, "More then 100 outputs");
}

TEST(ExecutorLogWnd, SilentWhenLoggingIsOff) {
    RecordingLogger logger;
    ExecutorLogWnd executor(&logger);
    executor.straight_feed(Coords(1, 0, 0));
    EXPECT_TRUE(logger.messages.empty());
    EXPECT_DOUBLE_EQ(executor.cutting_length(), 1);
}

TEST(ExecutorLog, CancelTestIsAskedOfTheJob) {
    ExecutorLogWnd executor;
    EXPECT_FALSE(executor.is_cancelled());
    bool stop = false;
    executor.set_cancel_test([&] { return stop; });
    EXPECT_FALSE(executor.is_cancelled());
    stop = true;
    EXPECT_TRUE(executor.is_cancelled());
}

GCodeSettings plane(int p) {
    GCodeSettings s;
    s.plane = p;
    return s;
}

TEST(ExecutorView, ArcsAreBrokenIntoSegmentsOnTheCircle) {
    struct Case {
        int plane;
        double end1, end2, c1, c2;
        int rotation;
        size_t points;
    } cases[] = {
        {PLANE_XY, 0, 0, 5, 0, -1, 101},   // full circle: start equals end
        {PLANE_XY, 5, -5, 5, 0, 1, 26},    // quarter circle counter-clockwise
        {PLANE_XY, 10, 0, 5, 0, -1, 51},   // half circle clockwise
        {PLANE_XY, 0, 0, 5, 0, -3, 301},   // three turns
        {PLANE_XY, 10, 0, 5, 0, -2, 151},  // half circle and one more turn
        {PLANE_XZ, 0, 0, 0, 5, 1, 101},    // full circle in ZX
    };
    for (const Case& c : cases) {
        ExecutorView view(nullptr, 200, 400);
        view.arc_feed(plane(c.plane), c.end1, c.end2, c.c1, c.c2, c.rotation, 0, 0, 0, 0);
        const auto& pts = view.track_points();
        ASSERT_EQ(pts.size(), c.points) << c.rotation;
        const PlaneAxes axes = plane_axes(c.plane);
        for (const TrackPoint& p : pts) {
            const double xyz[3] = {p.x, p.y, p.z};
            const double r = std::hypot(xyz[axes.first] - c.c1, xyz[axes.second] - c.c2);
            EXPECT_NEAR(r, 5.0, 1e-5);
            EXPECT_FALSE(p.rapid);
            EXPECT_EQ(p.speed, 200);
        }
        const double xyz[3] = {pts.back().x, pts.back().y, pts.back().z};
        EXPECT_NEAR(xyz[axes.first], c.end1, 1e-5);
        EXPECT_NEAR(xyz[axes.second], c.end2, 1e-5);
    }
}

// An arc whose end lies a rounding off its start's radius ends exactly at
// its programmed end, so that a full circle after it (start equal to end)
// is drawn as the full turn it is, not as a sliver.
TEST(ExecutorView, AnArcEndsAtItsProgrammedEndAndAFullCircleAfterItIsWhole) {
    for (const double off : {1.4e-7, -1.4e-7}) {
        ExecutorView view(nullptr, 200, 400);
        view.arc_feed(plane(PLANE_XY), 10 + off, 0, 5, 0, -1, 0, 0, 0, 0); // half circle, end a hair off
        const TrackPoint end = view.track_points().back();
        EXPECT_EQ(end.x, static_cast<float>(10 + off));
        EXPECT_EQ(end.y, 0.0f);
        const std::size_t before = view.track_points().size();
        view.arc_feed(plane(PLANE_XY), 10 + off, 0, 5, 0, 1, 0, 0, 0, 0); // full circle from there
        EXPECT_EQ(view.track_points().size() - before, 101u) << off;
        EXPECT_NEAR(view.cutting_length(), 3 * M_PI * 5, 0.01) << off;
    }
}

TEST(ExecutorView, ClockwiseHalfCircleFromTheLeftGoesOverTheTop) {
    ExecutorView view(nullptr, 200, 400);
    view.arc_feed(plane(PLANE_XY), 10, 0, 5, 0, -1, 2, 0, 0, 0);
    const TrackPoint& mid = view.track_points()[24];
    EXPECT_GT(mid.y, 4.9);
    EXPECT_NEAR(view.track_points().back().z, 2.0, 1e-6);  // helix reaches its end height
    EXPECT_NEAR(view.cutting_length(), std::hypot(M_PI * 5, 2), 0.01);
}

TEST(ExecutorView, RefusedFeedKeepsThePreviousSpeed) {
    RecordingLogger logger;
    ExecutorView view(&logger, 200, 400);
    view.set_line_number(7);
    view.set_feed_rate(0.5);
    ASSERT_EQ(logger.messages.size(), 1u);
    EXPECT_EQ(logger.messages[0].text, "Line 7: Error feedrate value 0.5");
    EXPECT_EQ(logger.messages[0].level, LOG_ERROR);
    EXPECT_EQ(logger.messages[0].line, -1);
    view.straight_feed(Coords(1, 0, 0));
    view.set_feed_rate(300);
    view.straight_feed(Coords(2, 0, 0));
    view.straight_traverce(Coords(3, 0, 0));
    const auto& pts = view.track_points();
    EXPECT_EQ(pts[0].speed, 200);
    EXPECT_EQ(pts[0].line, 7);
    EXPECT_EQ(pts[1].speed, 300);
    EXPECT_EQ(pts[2].speed, 400);
    EXPECT_TRUE(pts[2].rapid);
}

TEST(EnvironmentSimple, StoresParametersAndSystems) {
    EnvironmentSimple env;
    EXPECT_EQ(env.get_parameter(17), 0);
    const double v[6] = {1, 2, 3, 4, 5, 6};
    env.set_coord_system(2, v);
    EXPECT_EQ(env.get_parameter(5241), 1);
    EXPECT_EQ(env.get_parameter(5246), 6);
    EXPECT_EQ(env.get_coord_system(2), Coords(1, 2, 3, 4, 5, 6));
    env.add_tool_diameter(6.0);
    EXPECT_EQ(*env.get_tool_diameter(0), 6.0);
    EXPECT_EQ(env.get_tool_diameter(7), env.get_tool_diameter(0));
}

TEST(EnvironmentSimple, ConcurrentWritersAndReaders) {
    EnvironmentSimple env;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&env, t] {
            for (int i = 0; i < 5000; ++i) {
                env.set_parameter(1 + (i % 100) + t * 100, i);
                env.get_coord_system(1 + i % 9);
            }
        });
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(env.get_parameter(100 + t * 100), 4999);
}

} // namespace

namespace {

TEST(TrackPath, GrowsCopiesAndSwapsLikeAnArray) {
    Interpreter::TrackPath path;
    for (int i = 0; i < 5000; ++i) {
        Interpreter::TrackPoint p;
        p.line = i;
        p.rapid = i % 2;
        p.x = static_cast<float>(i);
        path.push_back(p);
    }
    ASSERT_EQ(path.size(), 5000u);
    EXPECT_EQ(path[4321].line, 4321);
    EXPECT_TRUE(path[4321].rapid);
    EXPECT_EQ(path.back().x, 4999.0f);
    Interpreter::TrackPath copy(path);
    Interpreter::TrackPath other;
    other.swap(path);
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(other.size(), 5000u);
    EXPECT_EQ(copy[17].line, 17);
    size_t count = 0;
    for (const auto& p : copy)
        count += p.line >= 0;
    EXPECT_EQ(count, 5000u);
    copy.clear();
    EXPECT_TRUE(copy.empty());
    EXPECT_GE(copy.capacity(), 5000u);  // the storage stays for the next drawing
}

} // namespace
