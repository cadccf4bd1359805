// Covers of dense paths: they keep a small part of the lines, every point of
// the path stays near a kept line of its own kind, a long stretch stays one
// unbroken chain, and a path whose moves are long next to the cells gets none.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>

#include "trackpaths.h"
#include "view3d/pathcover.h"

using Interpreter::Coords;
using Interpreter::TrackPath;
using Interpreter::TrackPoint;

namespace {

// Random moves of a few millimetres over a 20 x 20 x 0.5 mm block, every
// tenth one a rapid move: the same ground crossed over and over.
TrackPath scribble(size_t points)
{
    TrackPath path;
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1 << 24);
    };
    float x = 10, y = 10, z = 0.25f;
    for (size_t i = 0; i < points; ++i) {
        x = std::clamp(x + (next() - 0.5f) * 6, 0.0f, 20.0f);
        y = std::clamp(y + (next() - 0.5f) * 6, 0.0f, 20.0f);
        z = std::clamp(z + (next() - 0.5f) * 0.25f, 0.0f, 0.5f);
        path.push_back(pt(x, y, z, i % 10 == 0));
    }
    return path;
}

double distance_to_segment(const TrackPoint& p, const float* a, const float* b)
{
    const double ab[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const double ap[3] = {double(p.x) - a[0], double(p.y) - a[1], double(p.z) - a[2]};
    const double len2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
    const double t = len2 > 0 ? std::clamp((ab[0] * ap[0] + ab[1] * ap[1] + ab[2] * ap[2]) / len2, 0.0, 1.0) : 0.0;
    double d2 = 0;
    for (int k = 0; k < 3; ++k)
        d2 += (ap[k] - t * ab[k]) * (ap[k] - t * ab[k]);
    return std::sqrt(d2);
}

double distance_to_lines(const TrackPoint& p, const std::vector<float>& lines)
{
    double best = 1e30;
    for (size_t i = 0; i + 6 <= lines.size(); i += 6)
        best = std::min(best, distance_to_segment(p, &lines[i], &lines[i + 3]));
    return best;
}

} // namespace

TEST(PathCover, DensePathKeepsFewMovesAndEveryPointStaysNearAKeptMoveOfItsKind)
{
    const TrackPath path = scribble(200000);
    PathCover cover;
    cover.build(path, Coords(0, 0, 0), Coords(20, 20, 0.5));
    ASSERT_FALSE(cover.levels().empty());
    size_t previous = path.size();
    for (const PathCoverLevel& level : cover.levels()) {
        EXPECT_LT(level.segment_count(), previous / 2);
        previous = level.segment_count();
        ASSERT_FALSE(level.feed_lines.empty());
        ASSERT_FALSE(level.rapid_lines.empty());
        // A point lies in a cell that a kept line of its kind reaches.
        const double reach = level.cell * std::sqrt(3.0) / 2 + 1e-4;
        for (size_t i = 1; i < path.size(); i += 997) {
            const std::vector<float>& lines = path[i].rapid ? level.rapid_lines : level.feed_lines;
            EXPECT_LE(distance_to_lines(path[i], lines), reach) << "point " << i << ", cell " << level.cell;
        }
    }
    // The finest cover within a budget, or none.
    EXPECT_EQ(cover.level_within(cover.levels().front().segment_count()), &cover.levels().front());
    EXPECT_EQ(cover.level_within(cover.levels().back().segment_count()), &cover.levels().back());
    EXPECT_EQ(cover.level_within(0), nullptr);
}

TEST(PathCover, LongStretchIsOneChainOfCellSteps)
{
    // 150000 tiny moves along a straight line, then one rapid move back.
    TrackPath line;
    for (size_t i = 0; i < 150000; ++i)
        line.push_back(pt(float(i) * 0.001f, 0, 0));
    line.push_back(pt(0, 0, 0, true));
    PathCover cover;
    cover.build(line, Coords(0, -0.5, -0.5), Coords(150, 0.5, 0.5));
    ASSERT_FALSE(cover.levels().empty());
    const PathCoverLevel& level = cover.levels().front();
    ASSERT_GE(level.feed_lines.size(), 12u);
    // Each line starts where the one before ended: no gap along the way.
    for (size_t i = 6; i + 6 <= level.feed_lines.size(); i += 6)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(level.feed_lines[i + k], level.feed_lines[i - 3 + k]) << "line " << i / 6;
    EXPECT_LE(level.feed_lines.front(), level.cell);
    EXPECT_GE(level.feed_lines[level.feed_lines.size() - 3], 150 - level.cell);
    // The rapid move back stays, though it runs over the cut.
    EXPECT_FALSE(level.rapid_lines.empty());
}

TEST(PathCover, LongScatteredMovesOrShortPathsGetNone)
{
    // Moves of tens of millimetres between random points of a 100 mm cube:
    // a cover would need more lines than the path has.
    TrackPath scattered;
    uint32_t state = 99;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1 << 24) * 100;
    };
    for (size_t i = 0; i < 150000; ++i)
        scattered.push_back(pt(next(), next(), next()));
    PathCover cover;
    cover.build(scattered, Coords(0, 0, 0), Coords(100, 100, 100));
    EXPECT_TRUE(cover.levels().empty());

    const TrackPath short_path = scribble(PathCover::MIN_POINTS - 1);
    cover.build(short_path, Coords(0, 0, 0), Coords(20, 20, 0.5));
    EXPECT_TRUE(cover.levels().empty());
}

TEST(PathCover, SlantedStretchesInEveryDirectionAreOneChainNearThePath)
{
    // 120000 moves of some twenty cells each, to and fro along a slanted
    // line through a 30 mm cube, then one rapid move back. Going back may
    // step through other corner cells than going there, so the lines form
    // a chain with short branches.
    const struct {
        float from[3], to[3];
    } cases[] = {
        {{0, 0, 0}, {30, 30, 0}},
        {{30, 30, 30}, {0, 0, 0}},
        {{0, 30, 5}, {30, 1, 25}},
        {{30, 2, 30}, {1, 29, 0}},
    };
    for (const auto& c : cases) {
        TrackPath line;
        constexpr size_t N = 120000;
        for (size_t i = 0; i <= N; ++i) {
            const size_t phase = i % 40; // 20 moves there, 20 back
            const float t = float(phase < 20 ? phase : 40 - phase) / 20;
            line.push_back(pt(c.from[0] + (c.to[0] - c.from[0]) * t, c.from[1] + (c.to[1] - c.from[1]) * t,
                              c.from[2] + (c.to[2] - c.from[2]) * t));
        }
        line.push_back(pt(c.from[0], c.from[1], c.from[2], true));
        PathCover cover;
        cover.build(line, Coords(0, 0, 0), Coords(30, 30, 30));
        ASSERT_FALSE(cover.levels().empty());
        for (const PathCoverLevel& level : cover.levels()) {
            const std::vector<float>& lines = level.feed_lines;
            ASSERT_GE(lines.size(), 12u);
            // Each line starts where an earlier one ended: no stray pieces.
            std::set<std::array<float, 3>> ends{{lines[0], lines[1], lines[2]}};
            for (size_t i = 0; i + 6 <= lines.size(); i += 6) {
                ASSERT_TRUE(ends.count({lines[i], lines[i + 1], lines[i + 2]})) << "line " << i / 6;
                ends.insert({lines[i + 3], lines[i + 4], lines[i + 5]});
            }
            const double reach = level.cell * std::sqrt(3.0) / 2 + 1e-4;
            for (size_t i = 0; i <= N; i += 1009)
                EXPECT_LE(distance_to_lines(line[i], lines), reach) << "point " << i << ", cell " << level.cell;
            EXPECT_FALSE(level.rapid_lines.empty());
        }
    }
}
