/*
 * Checks the stepper that plays a path back in steps of fifty milliseconds of motion, at the feed
 * of each segment's end point scaled by a speed factor. It also checks the helpers that map a
 * slider length or a program line to a place on the path. advance is handed the path on each call
 * and returns a progress only for steps that are shown, while finished and final_progress give the
 * end state. A progress names the segment by its start point index and gives the point reached,
 * carrying the line of the segment's end point. It also holds the travelled length, truncated to
 * whole millimetres.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "trackpaths.h"
#include "view3d/pathposition.h"
#include "view3d/simulationstepper.h"

using Interpreter::TrackPath;
using Interpreter::TrackPoint;

namespace {

// Runs the stepper to the end, collecting the visible steps.
std::vector<SimulationProgress> run(SimulationStepper& s, const TrackPath& path)
{
    std::vector<SimulationProgress> steps;
    // The guard bounds the loop, so a stepper that never finishes fails the test instead of
    // hanging it.
    for (int guard = 0; !s.finished() && guard < 100000; ++guard) {
        if (auto p = s.advance(path))
            steps.push_back(*p);
    }
    return steps;
}

} // namespace

TEST(SimulationStepper, EachStepCoversFiftyMillisecondsOfFeedTimesTheSpeedFactor)
{
    // The first segment is always interpolated, even when the speed of the
    // point it starts from differs.
    const TrackPath path = path_of({pt(0, 0, 0, true, 400, 1), pt(10, 0, 0, false, 200, 2)});
    for (int factor : {1, 10}) {
        SimulationStepper s(path, -1, factor);
        // 200 mm/min is 3.333 mm/s, and times 0.05 s that gives 0.1667 mm, or 1.667 mm at factor
        // 10; either way three steps stay inside the 10 mm segment.
        const double step = 200.0 / 60 * 0.05 * factor; // 0.1667 mm at factor 1
        for (int k = 1; k <= 3; ++k) {
            const auto p = s.advance(path);
            ASSERT_TRUE(p.has_value());
            EXPECT_EQ(p->index, 0);
            EXPECT_NEAR(p->point.x, k * step, 1e-5);
            EXPECT_EQ(p->point.line, 2);
            EXPECT_NEAR(s.travelled(), k * step, 1e-5);
            // length is the travelled distance cut to whole millimetres: 0 for all three steps at
            // factor 1, and 1, 3 and 5 at factor 10.
            EXPECT_EQ(p->length, int(k * step));
        }
    }
}

TEST(SimulationStepper, SegmentsShorterThanAStepAreConsumedWithinIt)
{
    TrackPath path;
    for (int i = 0; i <= 100; ++i)
        path.push_back(pt(i * 0.01f, 0, 0));
    SimulationStepper s(path, -1, 1);
    const std::vector<SimulationProgress> steps = run(s, path);
    // 1 mm at 0.1667 mm per step.
    EXPECT_GE(steps.size(), 5u);
    EXPECT_LE(steps.size(), 6u);
    for (size_t k = 1; k < steps.size(); ++k) {
        EXPECT_GT(steps[k].index, steps[k - 1].index);
        // Each step spans several 0.01 mm segments, so its index jumps ahead while x still moves
        // by exactly one step.
        EXPECT_NEAR(steps[k].point.x - steps[k - 1].point.x, 200.0 / 60 * 0.05, 1e-4);
    }
    EXPECT_NEAR(s.travelled(), 1.0, 1e-4);
    const SimulationProgress last = s.final_progress();
    // Once the path is done, index and length are -1 while the point is the path's last one.
    EXPECT_EQ(last.index, -1);
    EXPECT_EQ(last.length, -1);
    EXPECT_FLOAT_EQ(last.point.x, 1.0f);
}

TEST(SimulationStepper, AChangeOfSpeedPassesTheSegmentInOneStepAndCountsThreeMillimetres)
{
    const TrackPath path = path_of({
        pt(0, 0, 0, false, 200), pt(1.05f, 0, 0, false, 200), // 1.05 mm of feed
        pt(50, 0, 0, true, 400, 7),                           // a long rapid
        pt(50, 0, -2, false, 200, 8),                         // back to feed
    });
    SimulationStepper s(path, -1, 1);
    const std::vector<SimulationProgress> steps = run(s, path);
    ASSERT_GE(steps.size(), 3u);
    const SimulationProgress& rapid = steps[steps.size() - 2];
    const SimulationProgress& feed = steps.back();
    // Where the speed differs from the segment before, the stepper jumps to the segment's end in
    // one step and adds 3 mm to the length, instead of the 48.95 mm of the rapid or the 2 mm of
    // the plunge.
    EXPECT_EQ(rapid.index, 1);
    EXPECT_EQ(rapid.length, 4); // 1.05 + 3.0
    EXPECT_TRUE(rapid.point.rapid);
    EXPECT_FLOAT_EQ(rapid.point.x, 50.0f);
    EXPECT_EQ(feed.index, 2);
    EXPECT_EQ(feed.length, 7); // + 3.0 again
    EXPECT_FLOAT_EQ(feed.point.z, -2.0f);
    // The final progress carries the line of the path's last point.
    EXPECT_EQ(s.final_progress().point.line, 8);
}

TEST(SimulationStepper, ANewSpeedFactorTakesEffectAtTheNextRecord)
{
    const TrackPath path = path_of({pt(0, 0, 0), pt(100, 0, 0), pt(200, 0, 0)});
    SimulationStepper s(path, -1, 1);
    s.advance(path);
    s.set_speed_factor(10);
    // The speed changed at this record: the segment is passed at once.
    auto p = s.advance(path);
    ASSERT_TRUE(p.has_value());
    EXPECT_FLOAT_EQ(p->point.x, 100.0f);
    p = s.advance(path);
    ASSERT_TRUE(p.has_value());
    // From then on steps use the new factor: 200 mm/min times 10 is 2000 mm/min, which puts the
    // point 1.667 mm past the joint.
    EXPECT_NEAR(p->point.x, 100 + 2000.0 / 60 * 0.05, 1e-4);

    // The factor is held between 1 and 50, so 0 becomes 1 and 99 becomes 50.
    s.set_speed_factor(0);
    EXPECT_EQ(s.speed_factor(), 1);
    s.set_speed_factor(99);
    EXPECT_EQ(s.speed_factor(), 50);
}

TEST(SimulationStepper, ResumesAtTheStartOfTheSegmentChosenWithTheSlider)
{
    const TrackPath path = path_of({pt(0, 0, 0), pt(50, 0, 0), pt(60, 0, 0), pt(100, 0, 0)});
    // 55 mm falls in the segment from 50 to 60, which starts at point 1.
    const auto chosen = locate_path_position(path, 55);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->index, 1);

    // Starting at segment 1 counts the 50 mm before point 1 as travelled and aims at point 2; the
    // first step reports segment 1 with length 50, one step past point 1.
    SimulationStepper s(path, chosen->index, 1);
    EXPECT_DOUBLE_EQ(s.travelled(), 50.0);
    EXPECT_EQ(s.next_index(), 2u);
    const auto p = s.advance(path);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->index, 1);
    EXPECT_EQ(p->length, 50);
    EXPECT_NEAR(p->point.x, 50 + 200.0 / 60 * 0.05, 1e-4);
}

TEST(SimulationStepper, StartAtTheLastPointOrOutsideThePath)
{
    const TrackPath path = path_of({pt(0, 0, 0), pt(3, 4, 0, false, 200, 5)});
    // Starting at the last point leaves nothing to play: the stepper is finished at once, with the
    // whole 3-4-5 length travelled.
    SimulationStepper at_end(path, 1, 1);
    EXPECT_TRUE(at_end.finished());
    EXPECT_DOUBLE_EQ(at_end.travelled(), 5.0);
    EXPECT_EQ(at_end.final_progress().point.line, 5);

    // An index past the path starts from the beginning instead.
    SimulationStepper outside(path, 7, 1);
    EXPECT_FALSE(outside.finished());
    EXPECT_EQ(outside.next_index(), 1u);
    EXPECT_DOUBLE_EQ(outside.travelled(), 0.0);

    // A single point has no segment to play.
    EXPECT_FALSE(SimulationStepper::can_simulate(path_of({pt(1, 1, 1)})));
    EXPECT_TRUE(SimulationStepper::can_simulate(path));
}

TEST(SimulationStepper, ZeroLengthSegmentsAndAShrunkPathAreHarmless)
{
    TrackPath path = path_of({pt(0, 0, 0), pt(0, 0, 0), pt(0, 0, 0), pt(1, 0, 0)});
    SimulationStepper s(path, -1, 1);
    const std::vector<SimulationProgress> steps = run(s, path);
    // Zero-length segments must not turn the interpolated point into a non-finite value.
    for (const SimulationProgress& p : steps)
        EXPECT_TRUE(std::isfinite(p.point.x));
    EXPECT_NEAR(s.travelled(), 1.0, 1e-5);

    TrackPath longer;
    for (int i = 0; i < 10; ++i)
        longer.push_back(pt(float(i), 0, 0));
    // Set to aim at point 6 of ten, the stepper is handed a path of three points and stops without
    // giving a step.
    SimulationStepper t(longer, 5, 1);
    const TrackPath shorter = path_of({pt(0, 0, 0), pt(1, 0, 0), pt(2, 0, 0)});
    EXPECT_FALSE(t.advance(shorter).has_value());
    EXPECT_TRUE(t.finished());
}

TEST(PathPosition, SliderLengthGivesTheSegmentAndTheInterpolatedPoint)
{
    const TrackPath path = path_of({pt(0, 0, 0, true, 400, 1), pt(0, 0, 10, true, 400, 2),
                                    pt(30, 40, 10, false, 200, 3), pt(30, 40, 0, false, 200, 4)});
    struct Case {
        double length;
        int64_t index;
        float x, y, z;
        int line;
    };
    // The segments are 10, 50 and 10 long. A length met exactly at a joint stays on the segment
    // that ends there. Lengths past the end give the last point with index 3, and negative ones
    // give the first point. The line is always that of the segment's end point.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 2},     {4, 0, 0, 0, 4, 2},    {10, 0, 0, 0, 10, 2},  // reaching a joint
        {35, 1, 15, 20, 10, 3}, {62, 2, 30, 40, 8, 4}, {70, 2, 30, 40, 0, 4}, // the end
        {500, 3, 30, 40, 0, 4}, {-5, 0, 0, 0, 0, 2},                          // outside
    };
    for (const Case& k : cases) {
        const auto pos = locate_path_position(path, k.length);
        ASSERT_TRUE(pos.has_value());
        EXPECT_EQ(pos->index, k.index) << k.length;
        EXPECT_NEAR(pos->point.x, k.x, 1e-4) << k.length;
        EXPECT_NEAR(pos->point.y, k.y, 1e-4) << k.length;
        EXPECT_NEAR(pos->point.z, k.z, 1e-4) << k.length;
        EXPECT_EQ(pos->point.line, k.line) << k.length;
    }
    EXPECT_FALSE(locate_path_position(path_of({pt(1, 2, 3)}), 0).has_value());
}

TEST(PathPosition, ZeroLengthFirstSegmentGivesAFinitePoint)
{
    const TrackPath path = path_of({pt(5, 5, 5), pt(5, 5, 5), pt(6, 5, 5)});
    // A length of 0 on a zero-length first segment must still give the start point and not a
    // non-finite value.
    const auto pos = locate_path_position(path, 0);
    ASSERT_TRUE(pos.has_value());
    EXPECT_EQ(pos->index, 0);
    EXPECT_FLOAT_EQ(pos->point.x, 5.0f);
    // path_length_to sums the segments up to the given point, and an index past the end gives the
    // whole length.
    EXPECT_DOUBLE_EQ(path_length_to(path, 2), 1.0);
    EXPECT_DOUBLE_EQ(path_length_to(path, 99), 1.0);
}

TEST(PathPosition, ALineGivesTheEndOfItsMovesAndTheirLength)
{
    // Line 3 is an arc of three points, line 4 made no move, line 6 runs twice.
    const TrackPath path =
        path_of({pt(0, 0, 0, true, 400, 1), pt(0, 0, 10, true, 400, 2), pt(3, 4, 10, false, 200, 3),
                 pt(6, 8, 10, false, 200, 3), pt(6, 8, 0, false, 200, 5), pt(6, 8, 5, false, 200, 6),
                 pt(6, 8, 7, false, 200, 6), pt(0, 8, 7, false, 200, 7), pt(0, 8, 9, false, 200, 6)});
    struct Case {
        int line;
        int64_t index;
        double length;
        float z;
    };
    const Case cases[] = {{2, 0, 10, 10}, {3, 2, 20, 10}, {5, 3, 30, 0}, {6, 5, 37, 7}, {7, 6, 43, 7}};
    for (const Case& k : cases) {
        const auto found = locate_line_position(path, k.line);
        ASSERT_TRUE(found.has_value()) << k.line;
        EXPECT_EQ(found->position.index, k.index) << k.line;
        EXPECT_DOUBLE_EQ(found->length, k.length) << k.line;
        EXPECT_FLOAT_EQ(found->position.point.z, k.z) << k.line;
        EXPECT_EQ(found->position.point.line, k.line);
    }
    // The first point is where the path starts, not a move of its line; a
    // line without moves, or a path without segments, gives nothing.
    EXPECT_FALSE(locate_line_position(path, 1).has_value());
    EXPECT_FALSE(locate_line_position(path, 4).has_value());
    EXPECT_FALSE(locate_line_position(path_of({pt(1, 2, 3, false, 0, 2)}), 2).has_value());
}
