#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "view3d/pathdrawlist.h"
#include "trackpaths.h"

using Interpreter::TrackPath;

namespace {

TrackPath path_of_kinds(const std::vector<bool>& rapid) {
    TrackPath path;
    for (size_t i = 0; i < rapid.size(); ++i)
        path.push_back(pt(float(i), float(i) * 2, -float(i), rapid[i]));
    return path;
}

using Segments = std::set<int64_t>; // segment i = point i - 1 to point i

// The segments a set of strips draws.
void add_strips(Segments& out, const int32_t* first, const int32_t* count, int32_t n) {
    for (int32_t r = 0; r < n; ++r)
        for (int32_t v = 1; v < count[r]; ++v)
            out.insert(int64_t(first[r]) + v);
}

// The segments of one kind the canvas draws whole up to point `last`.
Segments expected(const TrackPath& path, bool rapid, int64_t last) {
    Segments s;
    for (int64_t i = 1; i < int64_t(path.size()) && i <= last; ++i)
        if (path[i].rapid == rapid)
            s.insert(i);
    return s;
}

Segments drawn(const PathDrawList& list, bool rapid, int64_t last) {
    const PathRuns& runs = rapid ? list.rapid() : list.feed();
    const PathRunsCut cut = list.cut(rapid, last);
    Segments s;
    add_strips(s, runs.first.data(), runs.count.data(), cut.whole);
    if (cut.partial_count > 0)
        add_strips(s, &cut.partial_first, &cut.partial_count, 1);
    return s;
}

} // namespace

TEST(PathDrawList, RunsAreLineStripsOfConsecutiveMovesOfOneKind) {
    // Point 0's kind does not matter: the move to it is not drawn.
    const auto path = path_of_kinds({true, true, false, false, true, false});
    const PathDrawList list(path);
    EXPECT_EQ(list.rapid().first, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(list.rapid().count, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(list.feed().first, (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(list.feed().count, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(list.memory_bytes(), 8u * sizeof(int32_t));

    // The vertices are the track points themselves.
    const float* v = PathDrawList::vertices(path);
    const int stride = PathDrawList::VERTEX_STRIDE / int(sizeof(float));
    EXPECT_EQ(v[4 * stride + 0], path[4].x);
    EXPECT_EQ(v[4 * stride + 1], path[4].y);
    EXPECT_EQ(v[4 * stride + 2], path[4].z);
}

TEST(PathDrawList, PathsWithoutSegmentsDrawNothing) {
    for (size_t n : {0u, 1u}) {
        const PathDrawList list(path_of_kinds(std::vector<bool>(n, false)));
        EXPECT_TRUE(list.feed().empty());
        EXPECT_TRUE(list.rapid().empty());
        EXPECT_EQ(list.cut(false, 5).whole, 0);
    }
}

TEST(PathDrawList, CutDrawsExactlyTheSegmentsUpToTheSimulatedPoint) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        std::vector<bool> kinds(1 + random() % 60);
        for (size_t i = 0; i < kinds.size(); ++i)
            kinds[i] = random() % 3 == 0;
        const auto path = path_of_kinds(kinds);
        const PathDrawList list(path);
        for (int64_t last = -1; last <= int64_t(path.size()) + 1; ++last) {
            for (bool rapid : {false, true}) {
                EXPECT_EQ(drawn(list, rapid, last), expected(path, rapid, last))
                    << "round " << round << " last " << last << " rapid " << rapid;
                const PathRunsCut cut = list.cut(rapid, last);
                EXPECT_TRUE(cut.partial_count == 0 || cut.partial_count >= 2);
            }
        }
    }
}
