// Executors: bookkeeping of boxes and lengths, output lines, track points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "program_runner.h"

using namespace testing_support;
using namespace Interpreter;

namespace {

// Box and lengths come only from move end points: the rapid from the origin to (10,0,0) counts 10
// and the feed to (10,10,0) counts 10. Yet the box minimum is (10,0,0), so the starting origin
// never enters it.
TEST(ExecutorLog, BoxAndLengthsLeaveOutTheOrigin)
{
    RunResult r = run_program("G0 X10\nG1 Y10 F100\nM2\n");
    EXPECT_DOUBLE_EQ(r.rapid, 10);
    EXPECT_DOUBLE_EQ(r.cutting, 10);
    EXPECT_FALSE(r.box_empty);
    EXPECT_EQ(r.box_min, Coords(10, 0, 0));
    EXPECT_EQ(r.box_max, Coords(10, 10, 0));
}

// A G38.2 probe move is expected to add nothing: the box stays empty and both lengths stay zero.
TEST(ExecutorLog, ProbeChangesNeitherBoxNorLengths)
{
    RunResult r = run_program("G38.2 X5 F10\nM2\n");
    EXPECT_TRUE(r.box_empty);
    EXPECT_EQ(r.rapid + r.cutting, 0);
}

// With logging on, each executor call writes one LOG_INFO message that carries the line number
// last set, here 4.
TEST(ExecutorLogWnd, OutputStopsAfter99Lines)
{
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

    // Six messages exist, so 150 more feeds would reach 156. Output stops instead at 100: messages
    // 7 to 99 are the first 93 of these feeds, and message 100 is a single LOG_NOTICE with line
    // -1.
    for (int i = 0; i < 150; ++i)
        executor.straight_feed(Coords(i, 0, 0));
    ASSERT_EQ(logger.messages.size(), 100u);
    EXPECT_EQ(logger.messages[98].level, LOG_INFO);
    EXPECT_EQ(logger.messages[99].level, LOG_NOTICE);
    EXPECT_EQ(logger.messages[99].line, -1);
    EXPECT_EQ(logger.messages[99].text, "More then 100 outputs");
}

// Logging is off until set_logging(true), yet moves are still measured: the feed from the origin
// to (1,0,0) adds 1 to the cutting length.
TEST(ExecutorLogWnd, SilentWhenLoggingIsOff)
{
    RecordingLogger logger;
    ExecutorLogWnd executor(&logger);
    executor.straight_feed(Coords(1, 0, 0));
    EXPECT_TRUE(logger.messages.empty());
    EXPECT_DOUBLE_EQ(executor.cutting_length(), 1);
}

// With no cancel test set, is_cancelled is false. Once one is set, each call asks the lambda
// again, so the change to stop is seen at once.
TEST(ExecutorLog, CancelTestIsAskedOfTheJob)
{
    ExecutorLogWnd executor;
    EXPECT_FALSE(executor.is_cancelled());
    bool stop = false;
    executor.set_cancel_test([&] { return stop; });
    EXPECT_FALSE(executor.is_cancelled());
    stop = true;
    EXPECT_TRUE(executor.is_cancelled());
}

// Builds settings that differ from the defaults only in the selected plane.
GCodeSettings plane(int p)
{
    GCodeSettings s;
    s.plane = p;
    return s;
}

// A fresh view starts at the origin, and every case is an arc of radius 5 around (5,0). The
// expected count is floor(turns × 100) + 1. A full circle gives 101, a quarter 26, a half 51, and
// rotation -3 gives three turns and 301. Rotation -2 gives a half plus one turn, 1.5 turns and
// 151, so each step of |rotation| beyond one adds a whole turn.
TEST(ExecutorView, ArcsAreBrokenIntoSegmentsOnTheCircle)
{
    struct Case {
        int plane;
        double end1, end2, c1, c2;
        int rotation;
        size_t points;
    } cases[] = {
        {PLANE_XY, 0, 0, 5, 0, -1, 101},  // full circle: start equals end
        {PLANE_XY, 5, -5, 5, 0, 1, 26},   // quarter circle counter-clockwise
        {PLANE_XY, 10, 0, 5, 0, -1, 51},  // half circle clockwise
        {PLANE_XY, 0, 0, 5, 0, -3, 301},  // three turns
        {PLANE_XY, 10, 0, 5, 0, -2, 151}, // half circle and one more turn
        {PLANE_XZ, 0, 0, 0, 5, 1, 101},   // full circle in ZX
    };
    for (const Case& c : cases) {
        // The two numbers are the feed and rapid speeds that points are tagged with; this arc is a
        // feed, so every point carries 200.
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
        // The stored points leave out the start, so the last one must be the programmed end
        // itself.
        const double xyz[3] = {pts.back().x, pts.back().y, pts.back().z};
        EXPECT_NEAR(xyz[axes.first], c.end1, 1e-5);
        EXPECT_NEAR(xyz[axes.second], c.end2, 1e-5);
    }
}

// An arc whose end lies a rounding off its start's radius ends exactly at
// its programmed end, so that a full circle after it (start equal to end)
// is drawn as the full turn it is, not as a sliver.
TEST(ExecutorView, AnArcEndsAtItsProgrammedEndAndAFullCircleAfterItIsWhole)
{
    // An offset of ±1.4e-7 puts the end radius slightly off 5. The first arc must still end
    // exactly at float(10 + off). The second arc then starts exactly at its own end and so counts
    // as a full circle of 101 points. The total length is then 1.5 turns, 3π·5 ≈ 47.12.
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

// The points of an arc are turned one from the other; over a thousand turns
// each still lies where its angle puts it, in both directions and in every
// plane, and the last is the programmed end.
TEST(ExecutorView, PointsOfManyTurnsStayOnTheirAngles)
{
    // Each of the three planes is run with ±1000 turns, for long accumulation of rounding.
    for (const int plane_code : {PLANE_XY, PLANE_YZ, PLANE_XZ}) {
        for (const int rotation : {-1000, 1000}) {
            ExecutorView view(nullptr, 200, 400);
            // From (c1 + 100, c2) to a quarter turn on, helix rising 50.
            const double c1 = 100, c2 = -40, radius = 100;
            const PlaneAxes axes = plane_axes(plane_code);
            Coords start;
            start[axes.first] = c1 + radius;
            start[axes.second] = c2;
            view.store_last_point(start);
            // Counter-clockwise from angle 0 a quarter turn reaches (c1, c2 + r); clockwise it
            // reaches (c1, c2 − r).
            const double end1 = c1, end2 = rotation > 0 ? c2 + radius : c2 - radius;
            // The 50 is the end value on the plane's third axis, so the path is a helix.
            view.arc_feed(plane(plane_code), end1, end2, c1, c2, rotation, 50, 0, 0, 0);
            const TrackPath& pts = view.track_points();
            // With rotation ±1000 the sweep is a quarter turn plus 999 full turns. This gives
            // floor(999.25 × 100) + 1 = 99926 points.
            const double sweep = (rotation > 0 ? 1 : -1) * (M_PI / 2 + 999 * 2 * M_PI);
            const size_t segments = pts.size();
            ASSERT_EQ(segments, static_cast<size_t>(std::floor(std::fabs(sweep) * 100 / (2 * M_PI))) + 1);
            double worst = 0;
            for (size_t i = 0; i < segments; ++i) {
                // Point i is expected at the end of step i + 1 of equal steps, so no point sits at
                // the start angle.
                const double angle = sweep * static_cast<double>(i + 1) / static_cast<double>(segments);
                const double xyz[3] = {pts[i].x, pts[i].y, pts[i].z};
                worst = std::max({worst, std::fabs(xyz[axes.first] - (c1 + radius * std::cos(angle))),
                                  std::fabs(xyz[axes.second] - (c2 + radius * std::sin(angle)))});
            }
            EXPECT_LT(worst, 1e-4) << plane_code << " " << rotation;
            const double last[3] = {pts.back().x, pts.back().y, pts.back().z};
            EXPECT_EQ(last[axes.first], static_cast<float>(end1));
            EXPECT_EQ(last[axes.second], static_cast<float>(end2));
            EXPECT_EQ(last[axes.axis], 50.0f);
        }
    }
}

// Clockwise from (0,0) around (5,0) runs from angle π down through π/2. Point 24 ends step 25 of
// 51, about 0.51π, so its y is 5·sin(0.51π) ≈ 4.998. The length of the helix is hypot(5π, 2) ≈
// 15.84.
TEST(ExecutorView, ClockwiseHalfCircleFromTheLeftGoesOverTheTop)
{
    ExecutorView view(nullptr, 200, 400);
    view.arc_feed(plane(PLANE_XY), 10, 0, 5, 0, -1, 2, 0, 0, 0);
    const TrackPoint& mid = view.track_points()[24];
    EXPECT_GT(mid.y, 4.9);
    EXPECT_NEAR(view.track_points().back().z, 2.0, 1e-6); // helix reaches its end height
    EXPECT_NEAR(view.cutting_length(), std::hypot(M_PI * 5, 2), 0.01);
}

// A feed rate of 0.5 is refused. It is logged as LOG_ERROR with line -1, and the line number goes
// into the text instead.
TEST(ExecutorView, RefusedFeedKeepsThePreviousSpeed)
{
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
    // The first feed still uses the constructor's 200. After 300 is accepted the next feed uses
    // it, and the rapid uses the rapid speed of 400.
    EXPECT_EQ(pts[0].speed, 200);
    EXPECT_EQ(pts[0].line, 7);
    EXPECT_EQ(pts[1].speed, 300);
    EXPECT_EQ(pts[2].speed, 400);
    EXPECT_TRUE(pts[2].rapid);
}

// An unset parameter reads 0. Writing system 2 fills parameters 5241 to 5246 with its six values,
// and reading the system back returns them.
TEST(EnvironmentSimple, StoresParametersAndSystems)
{
    EnvironmentSimple env;
    EXPECT_EQ(env.get_parameter(17), 0);
    const double v[6] = {1, 2, 3, 4, 5, 6};
    env.set_coord_system(2, v);
    EXPECT_EQ(env.get_parameter(5241), 1);
    EXPECT_EQ(env.get_parameter(5246), 6);
    EXPECT_EQ(env.get_coord_system(2), Coords(1, 2, 3, 4, 5, 6));
    env.add_tool_diameter(6.0);
    EXPECT_EQ(*env.get_tool_diameter(0), 6.0);
    // Only one diameter was added, and asking for tool 7 yields the same pointer as tool 0.
    EXPECT_EQ(env.get_tool_diameter(7), env.get_tool_diameter(0));
}

// Thread t writes only parameters 1 + t·100 to 100 + t·100, so the writers never share a number.
// The last write to 100 + t·100 comes at i = 4999, since 4999 % 100 = 99, and stores 4999.
TEST(EnvironmentSimple, ConcurrentWritersAndReaders)
{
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

// Odd indices are rapid, so point 4321 is rapid. The copy is taken before the swap and keeps its
// own points, while the swap leaves the source empty.
TEST(TrackPath, GrowsCopiesAndSwapsLikeAnArray)
{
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
    EXPECT_GE(copy.capacity(), 5000u); // the storage stays for the next drawing
}

// A point made whole reads back each field, the two that share a word
// included, at the edges of the line's range.
TEST(TrackPath, PointKeepsItsKindLineSpeedAndPosition)
{
    // The cases pair each value of rapid with both ends of the line range tested, -(1 << 30) and
    // (1 << 30) - 1, and with 0, 1 and -1.
    const struct {
        bool rapid;
        int32_t line;
    } cases[] = {{true, 0}, {false, 1}, {true, (1 << 30) - 1}, {false, -1}, {true, -(1 << 30)}, {false, 123456}};
    for (const auto& c : cases) {
        // The arguments are rapid, line, speed, x, y, z.
        const Interpreter::TrackPoint p(c.rapid, c.line, -7, 1.5f, -2.25f, 1e6f);
        EXPECT_EQ(p.rapid, c.rapid) << c.line;
        EXPECT_EQ(p.line, c.line);
        EXPECT_EQ(p.speed, -7);
        EXPECT_EQ(p.x, 1.5f);
        EXPECT_EQ(p.y, -2.25f);
        EXPECT_EQ(p.z, 1e6f);
    }
}

// A path of millions of points leaves the heap for a mapping of its own and
// grows there: every point survives each growth, a copy, a move, shrinking
// to its size and growing again after it.
TEST(TrackPath, ALargePathKeepsEveryPointThroughGrowthCopiesAndShrinking)
{
    // Each point is rebuilt from its index alone, so any copy can be checked without keeping the
    // originals.
    auto point = [](size_t i) {
        return Interpreter::TrackPoint(i % 3 == 0, static_cast<int32_t>(i), static_cast<int32_t>(i % 977),
                                       static_cast<float>(i), -static_cast<float>(i % 1000), 0.5f);
    };
    // Each point is compared byte for byte with a freshly built one, so every stored bit must
    // match, not only what the fields read back.
    auto holds = [&point](const Interpreter::TrackPath& path, size_t count) {
        if (path.size() != count)
            return false;
        for (size_t i = 0; i < count; ++i) {
            const Interpreter::TrackPoint want = point(i);
            if (memcmp(&path[i], &want, sizeof want) != 0)
                return false;
        }
        return true;
    };
    Interpreter::TrackPath path;
    // The comment's 50 MB is 20 bytes for each of the 2.5 million points.
    const size_t count = 2500000; // 50 MB
    for (size_t i = 0; i < count; ++i)
        path.push_back(point(i));
    EXPECT_TRUE(holds(path, count));
    Interpreter::TrackPath copy(path);
    EXPECT_TRUE(holds(copy, count));
    Interpreter::TrackPath moved;
    moved = std::move(path);
    // The moved-from path is expected to be empty, not merely valid.
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(holds(moved, count));
    // After shrinking, capacity equals size exactly, and appending 100000 more must still keep
    // every earlier point.
    moved.shrink_to_fit();
    EXPECT_EQ(moved.capacity(), moved.size());
    EXPECT_TRUE(holds(moved, count));
    for (size_t i = count; i < count + 100000; ++i)
        moved.push_back(point(i));
    EXPECT_TRUE(holds(moved, count + 100000));
    copy = moved;
    EXPECT_TRUE(holds(copy, count + 100000));
    copy.clear();
    // Clearing and then shrinking must drop the capacity to zero, and the path must still accept a
    // push afterwards.
    copy.shrink_to_fit();
    EXPECT_EQ(copy.capacity(), 0u);
    copy.push_back(point(0));
    EXPECT_TRUE(holds(copy, 1));
}

} // namespace
