/*
 * Checks that a path's moves are split into line strips by kind, one table for feed and one for
 * rapid. Each run is a first vertex index and a vertex count over the track points themselves.
 * Runs built by scanning the points are compared with runs built from the kind changes an executor
 * records. A cut at a simulated point must draw whole runs plus at most one partial strip,
 * covering exactly the segments up to that point, where a segment takes the kind of the point it
 * ends at.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "interpreter/executorview.h"
#include "trackpaths.h"
#include "view3d/pathdrawlist.h"

using Interpreter::TrackPath;

namespace {

// Point i sits at (i, 2i, -i), so no two points share coordinates and each vertex lookup matches a
// single point.
TrackPath path_of_kinds(const std::vector<bool>& rapid)
{
    TrackPath path;
    for (size_t i = 0; i < rapid.size(); ++i)
        path.push_back(pt(float(i), float(i) * 2, -float(i), rapid[i]));
    return path;
}

using Segments = std::set<int64_t>; // segment i = point i - 1 to point i

// The segments a set of strips draws.
void add_strips(Segments& out, const int32_t* first, const int32_t* count, int32_t n)
{
    // A strip of count vertices starting at first draws segments first+1 up to first+count-1; a
    // strip of one vertex or fewer draws nothing.
    for (int32_t r = 0; r < n; ++r)
        for (int32_t v = 1; v < count[r]; ++v)
            out.insert(int64_t(first[r]) + v);
}

// The segments of one kind the canvas draws whole up to point `last`.
Segments expected(const TrackPath& path, bool rapid, int64_t last)
{
    Segments s;
    // A segment belongs to the kind of its end point; a last below 1 gives the empty set, and a
    // last past the end stops at the final segment.
    for (int64_t i = 1; i < int64_t(path.size()) && i <= last; ++i)
        if (path[i].rapid == rapid)
            s.insert(i);
    return s;
}

Segments drawn(const PathDrawList& list, bool rapid, int64_t last)
{
    const PathRuns& runs = rapid ? list.rapid() : list.feed();
    const PathRunsCut cut = list.cut(rapid, last);
    Segments s;
    // Whole runs are a prefix of the kind's run table, so they are read straight from its arrays;
    // the partial strip, if any, is added separately.
    add_strips(s, runs.first.data(), runs.count.data(), cut.whole);
    if (cut.partial_count > 0)
        add_strips(s, &cut.partial_first, &cut.partial_count, 1);
    return s;
}

} // namespace

TEST(PathDrawList, RunsAreLineStripsOfConsecutiveMovesOfOneKind)
{
    // Point 0's kind does not matter: the move to it is not drawn.
    const auto path = path_of_kinds({true, true, false, false, true, false});
    const PathDrawList list(path);
    // For kinds T,T,F,F,T,F, segments 1 to 5 are rapid, feed, feed, rapid, feed: the rapid runs
    // start at points 0 and 3 with two vertices each, and the feed run over segments 2 and 3
    // starts at point 1 with three.
    EXPECT_EQ(list.rapid().first, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(list.rapid().count, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(list.feed().first, (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(list.feed().count, (std::vector<int32_t>{3, 2}));
    // Four vectors of two entries each: the count covers the run tables and not the points.
    EXPECT_EQ(list.memory_bytes(), 8u * sizeof(int32_t));

    // The vertices are the track points themselves.
    const float* v = PathDrawList::vertices(path);
    // The stride is given in bytes, so it is turned into a count of floats before indexing.
    const int stride = PathDrawList::VERTEX_STRIDE / int(sizeof(float));
    EXPECT_EQ(v[4 * stride + 0], path[4].x);
    EXPECT_EQ(v[4 * stride + 1], path[4].y);
    EXPECT_EQ(v[4 * stride + 2], path[4].z);
}

TEST(PathDrawList, RunsFromTheKindChangesTheDrawingRecordsAreTheRunsOfThePoints)
{
    // Kind sequences with changes at the first points, at the last, none at
    // all, and at random; the drawing's executor records the changes as it
    // adds the points.
    std::mt19937 random(11);
    std::vector<std::vector<bool>> cases = {
        {true, false},       {false, false, false}, {true, true, false, true}, {false, true, true}, {true}, {},
        {false, false, true}};
    std::vector<bool> long_case;
    for (int i = 0; i < 2000; ++i)
        long_case.push_back(random() % 5 == 0);
    cases.push_back(long_case);
    for (const std::vector<bool>& kinds : cases) {
        Interpreter::ExecutorView executor(nullptr, 100, 1000);
        for (size_t i = 0; i < kinds.size(); ++i)
            executor.add_track_point(kinds[i] ? Interpreter::ExecutorLog::TRACK_TRAVERSE
                                              : Interpreter::ExecutorLog::TRACK_FEED,
                                     Interpreter::Coords(double(i), 0, 0));
        const TrackPath& path = executor.track_points();
        ASSERT_EQ(path.size(), kinds.size());
        PathDrawList from_changes;
        // Building from the recorded kind changes must give the same runs as the constructor's own
        // scan, for the empty and one-point cases as well.
        from_changes.build(path, executor.kind_changes());
        const PathDrawList scanned(path);
        EXPECT_EQ(from_changes.point_count(), scanned.point_count());
        EXPECT_EQ(from_changes.feed().first, scanned.feed().first) << kinds.size();
        EXPECT_EQ(from_changes.feed().count, scanned.feed().count) << kinds.size();
        EXPECT_EQ(from_changes.rapid().first, scanned.rapid().first) << kinds.size();
        EXPECT_EQ(from_changes.rapid().count, scanned.rapid().count) << kinds.size();
    }
}

TEST(PathDrawList, PathsWithoutSegmentsDrawNothing)
{
    for (size_t n : {0u, 1u}) {
        const PathDrawList list(path_of_kinds(std::vector<bool>(n, false)));
        EXPECT_TRUE(list.feed().empty());
        EXPECT_TRUE(list.rapid().empty());
        // Even a cut far past the end finds no whole run when there are none.
        EXPECT_EQ(list.cut(false, 5).whole, 0);
    }
}

TEST(PathDrawList, CutDrawsExactlyTheSegmentsUpToTheSimulatedPoint)
{
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        std::vector<bool> kinds(1 + random() % 60);
        for (size_t i = 0; i < kinds.size(); ++i)
            kinds[i] = random() % 3 == 0;
        const auto path = path_of_kinds(kinds);
        const PathDrawList list(path);
        // last goes from -1 to size+1, so cuts before the first point and beyond the last one are
        // tried too.
        for (int64_t last = -1; last <= int64_t(path.size()) + 1; ++last) {
            for (bool rapid : {false, true}) {
                EXPECT_EQ(drawn(list, rapid, last), expected(path, rapid, last))
                    << "round " << round << " last " << last << " rapid " << rapid;
                const PathRunsCut cut = list.cut(rapid, last);
                // A partial strip of one vertex would draw nothing, so a cut either leaves it out
                // or gives it at least two vertices.
                EXPECT_TRUE(cut.partial_count == 0 || cut.partial_count >= 2);
            }
        }
    }
}
