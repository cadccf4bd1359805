// Coarser copies of long paths: they stay within their tolerance of the
// path, keep its runs and their ends, and pay for themselves in memory.
#include <gtest/gtest.h>

#include <cmath>

#include "trackpaths.h"
#include "view3d/pathhandover.h"
#include "view3d/pathlod.h"

using Interpreter::Coords;
using Interpreter::TrackPath;

namespace {

// Small circles (100 segments each), 100 to a row, a rapid move to each:
// like a program of many milled holes seen whole.
TrackPath circles(int count, float radius, float spacing)
{
    TrackPath path;
    for (int c = 0; c < count; ++c) {
        const float cx = float(c % 100) * spacing, cy = float(c / 100) * spacing;
        path.push_back(pt(cx + radius, cy, 0, true));
        for (int i = 1; i <= 100; ++i) {
            const double a = i * 2 * M_PI / 100;
            path.push_back(pt(cx + radius * float(std::cos(a)), cy + radius * float(std::sin(a)), -1, false));
        }
    }
    return path;
}

void box_of(const TrackPath& path, Coords& lo, Coords& hi)
{
    lo = Coords(1e9, 1e9, 1e9);
    hi = Coords(-1e9, -1e9, -1e9);
    for (const auto& p : path) {
        lo.x = std::min<double>(lo.x, p.x), lo.y = std::min<double>(lo.y, p.y), lo.z = std::min<double>(lo.z, p.z);
        hi.x = std::max<double>(hi.x, p.x), hi.y = std::max<double>(hi.y, p.y), hi.z = std::max<double>(hi.z, p.z);
    }
}

double distance_to_segment(const float* p, const float* a, const float* b)
{
    double ab[3], ap[3], len2 = 0, dot = 0;
    for (int k = 0; k < 3; ++k) {
        ab[k] = double(b[k]) - a[k];
        ap[k] = double(p[k]) - a[k];
        len2 += ab[k] * ab[k];
        dot += ab[k] * ap[k];
    }
    const double t = len2 > 0 ? std::clamp(dot / len2, 0.0, 1.0) : 0.0;
    double d2 = 0;
    for (int k = 0; k < 3; ++k)
        d2 += (ap[k] - t * ab[k]) * (ap[k] - t * ab[k]);
    return std::sqrt(d2);
}

// The largest distance from a point of the path's runs to the level's lines
// of the same run; also checks that runs and their ends match.
double worst_deviation(const TrackPath& path, const PathRuns& runs, const std::vector<float>& vertices,
                       const PathRuns& level_runs)
{
    EXPECT_EQ(level_runs.size(), runs.size());
    double worst = 0;
    for (int32_t r = 0; r < runs.size() && r < level_runs.size(); ++r) {
        const float* v = &vertices[size_t(level_runs.first[r]) * 3];
        const int32_t n = level_runs.count[r];
        EXPECT_GE(n, 2);
        const auto& first = path[size_t(runs.first[r])];
        const auto& last = path[size_t(runs.first[r] + runs.count[r] - 1)];
        EXPECT_EQ(v[0], first.x);
        EXPECT_EQ(v[size_t(n - 1) * 3 + 1], last.y);
        for (int32_t j = 0; j < runs.count[r]; ++j) {
            const float* p = &path[size_t(runs.first[r] + j)].x;
            double best = 1e30;
            for (int32_t s = 1; s < n; ++s)
                best = std::min(best, distance_to_segment(p, v + (s - 1) * 3, v + s * 3));
            worst = std::max(worst, best);
        }
    }
    return worst;
}

} // namespace

TEST(PathLod, LongPathOfSmallArcsGetsFaithfulLevelsThatPayForThemselves)
{
    const TrackPath path = circles(2000, 2.0f, 6.0f); // 202000 points
    const PathDrawList runs(path);
    Coords lo, hi;
    box_of(path, lo, hi);
    PathLod lod;
    lod.build(path, runs, lo, hi);
    ASSERT_FALSE(lod.levels().empty());

    size_t finer_bytes = path.size() * sizeof(Interpreter::TrackPoint) + runs.memory_bytes();
    float finer_tolerance = 0;
    for (const PathLodLevel& level : lod.levels()) {
        EXPECT_GT(level.tolerance, finer_tolerance);
        EXPECT_LE(level.memory_bytes() * PathLod::MEMORY_RATIO, finer_bytes);
        EXPECT_LE(worst_deviation(path, runs.feed(), level.feed_vertices, level.feed), level.tolerance * 1.001);
        EXPECT_LE(worst_deviation(path, runs.rapid(), level.rapid_vertices, level.rapid), level.tolerance * 1.001);
        finer_bytes = level.memory_bytes();
        finer_tolerance = level.tolerance;
    }
    EXPECT_LE(lod.memory_bytes(), path.size() * PathLod::MAX_BYTES_PER_POINT);
    EXPECT_LT(lod.levels().back().vertex_count() * 4, path.size());
}

TEST(PathLod, GentleArcsThinByHowFarTheyBendNotByTheirSegmentLength)
{
    // Circles of radius 10 in segments of 0.63 mm over a 200 mm field (a
    // pixel is about a third of a millimetre seen whole): each segment is
    // longer than the tolerance wanted, but a chord over several of them
    // stays within it.
    TrackPath path;
    for (int c = 0; c < 1000; ++c) {
        const float cx = float(c % 40) * 5, cy = float(c / 40) * 8;
        path.push_back(pt(cx + 10, cy, 0, true));
        for (int i = 1; i <= 100; ++i) {
            const double a = i * 2 * M_PI / 100;
            path.push_back(pt(cx + 10 * float(std::cos(a)), cy + 10 * float(std::sin(a)), -1, false));
        }
    }
    const PathDrawList runs(path);
    Coords lo, hi;
    box_of(path, lo, hi);
    PathLod lod;
    lod.build(path, runs, lo, hi);
    const PathLodLevel* level = lod.level_for(0.15f);
    ASSERT_NE(level, nullptr);
    EXPECT_LE(worst_deviation(path, runs.feed(), level->feed_vertices, level->feed), level->tolerance * 1.001);
    EXPECT_LT(level->vertex_count() * 2, path.size());
}

TEST(PathLod, LevelForPicksTheCoarsestWithinTheError)
{
    // One long run, twenty turns of a circle in 200000 short segments, in a
    // box two hundred times wider: seen whole, a turn is a few pixels.
    TrackPath path;
    for (int i = 0; i < 200000; ++i) {
        const double a = i * 2 * M_PI / 10000;
        path.push_back(pt(50 * float(std::cos(a)), 50 * float(std::sin(a)), -float(i) / 100000, false));
    }
    const PathDrawList runs(path);
    PathLod lod;
    lod.build(path, runs, Coords(-5000, -5000, -2), Coords(5000, 5000, 0));
    ASSERT_GE(lod.levels().size(), 3u);
    const auto& levels = lod.levels();
    EXPECT_EQ(lod.level_for(levels.front().tolerance * 0.99f), nullptr);
    EXPECT_EQ(lod.level_for(levels.front().tolerance), &levels.front());
    EXPECT_EQ(lod.level_for(levels[1].tolerance * 1.01f), &levels[1]);
    EXPECT_EQ(lod.level_for(1e9f), &levels.back());
    EXPECT_LT(levels.back().vertex_count(), 1000u);

    // By size: the finest level that small.
    EXPECT_EQ(lod.level_within(levels[1].vertex_count()), &levels[1]);
    EXPECT_EQ(lod.level_within(levels[1].vertex_count() - 1), &levels[2]);
    EXPECT_EQ(lod.level_within(levels.back().vertex_count() - 1), nullptr);
}

TEST(PathLod, NoLevelsWhereTheyCannotHelp)
{
    Coords lo, hi;
    PathLod lod;
    // Short path.
    const TrackPath small = circles(10, 2.0f, 6.0f);
    box_of(small, lo, hi);
    lod.build(small, PathDrawList(small), lo, hi);
    EXPECT_TRUE(lod.levels().empty());

    // Long zigzag of segments as long as the box: nothing to thin out.
    TrackPath zigzag;
    for (int i = 0; i < 150000; ++i)
        zigzag.push_back(pt(float(i % 2) * 1000, float(i % 3) * 1000, 0, false));
    box_of(zigzag, lo, hi);
    lod.build(zigzag, PathDrawList(zigzag), lo, hi);
    EXPECT_TRUE(lod.levels().empty());

    // Rapid and feed alternating at every point: the run tables alone are
    // as big as the path.
    TrackPath alternating;
    for (int i = 0; i < 150000; ++i)
        alternating.push_back(pt(float(i) * 0.001f, 0, 0, i % 2 == 0));
    box_of(alternating, lo, hi);
    lod.build(alternating, PathDrawList(alternating), lo, hi);
    EXPECT_TRUE(lod.levels().empty());
}

namespace {

// What the drawing prepares on its own thread is what the canvas would
// have built itself from the same path and box.
TEST(PreparedPath, HoldsThePathItsRunsAndCopiesWithTheBoxWidened)
{
    TrackPath points = circles(2000, 2.0f, 6.0f);
    for (Interpreter::TrackPoint& p : points)
        p.z = -1; // flat in Z
    const TrackPath original = points;
    const Coords lo(-2, -2, -1), hi(605, 125, -1);

    PreparedPath prepared;
    prepare_path(prepared, points, lo, hi);
    EXPECT_TRUE(points.empty());
    ASSERT_EQ(prepared.points.size(), original.size());
    EXPECT_EQ(prepared.points.capacity(), prepared.points.size());
    EXPECT_EQ(prepared.box_min, Coords(-2, -2, -1.5));
    EXPECT_EQ(prepared.box_max, Coords(605, 125, -0.5));

    const PathDrawList runs(original);
    EXPECT_EQ(prepared.runs.point_count(), runs.point_count());
    EXPECT_EQ(prepared.runs.feed().first, runs.feed().first);
    EXPECT_EQ(prepared.runs.rapid().count, runs.rapid().count);
    PathLod lod;
    lod.build(original, runs, prepared.box_min, prepared.box_max);
    ASSERT_FALSE(lod.levels().empty());
    ASSERT_EQ(prepared.lod.levels().size(), lod.levels().size());
    for (size_t i = 0; i < lod.levels().size(); ++i)
        EXPECT_EQ(prepared.lod.levels()[i].feed_vertices, lod.levels()[i].feed_vertices) << i;

    // A stopped drawing goes without the copies; an empty one has nothing.
    TrackPath again = original;
    PreparedPath stopped;
    prepare_path(stopped, again, lo, hi, false);
    EXPECT_EQ(stopped.points.size(), original.size());
    EXPECT_TRUE(stopped.lod.levels().empty());
    TrackPath none;
    PreparedPath empty;
    prepare_path(empty, none, Coords(), Coords());
    EXPECT_TRUE(empty.points.empty());
    EXPECT_TRUE(empty.lod.levels().empty());

    // Its memory given back on a thread of its own: nothing is left here.
    free_in_background(prepared);
    EXPECT_TRUE(prepared.points.empty());
    EXPECT_EQ(prepared.runs.point_count(), 0u);
    EXPECT_TRUE(prepared.lod.levels().empty());
    EXPECT_TRUE(prepared.cover.levels().empty());
}

} // namespace
