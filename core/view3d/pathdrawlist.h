// The tool path laid out for drawing with a few client-side vertex-array
// calls and no copy of the points: the vertices are the TrackPoint array
// itself (x, y, z floats with a stride of one record), and the path is cut
// into runs of consecutive moves of one kind, each drawn as a line strip.
//
//   glVertexPointer(3, GL_FLOAT, PathDrawList::VERTEX_STRIDE, PathDrawList::vertices(path));
//   glMultiDrawArrays(GL_LINE_STRIP, runs.first.data(), runs.count.data(), runs.size());
//
// Segment i runs from point i - 1 to point i and has point i's kind; the
// move to point 0 is not drawn. A run of segments a..b is the strip of the
// points a - 1 .. b. The table costs 8 bytes per run, not per point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "interpreter/trackpath.h"

static_assert(offsetof(Interpreter::TrackPoint, y) == offsetof(Interpreter::TrackPoint, x) + sizeof(float) &&
                  offsetof(Interpreter::TrackPoint, z) == offsetof(Interpreter::TrackPoint, y) + sizeof(float),
              "track point coordinates must be three consecutive floats");

// Line strips of one kind, as glMultiDrawArrays wants them (GLint, GLsizei).
struct PathRuns {
    std::vector<int32_t> first;
    std::vector<int32_t> count;

    int32_t size() const { return int32_t(first.size()); }
    bool empty() const { return first.empty(); }
};

// The runs of one kind that lie before a simulated tool position: the first
// `whole` runs entirely, then one run cut short (the strip partial_first,
// partial_count; partial_count 0 when there is none).
struct PathRunsCut {
    int32_t whole = 0;
    int32_t partial_first = 0;
    int32_t partial_count = 0;
};

class PathDrawList {
public:
    static constexpr int VERTEX_STRIDE = int(sizeof(Interpreter::TrackPoint));
    static const float* vertices(const Interpreter::TrackPath& path)
    {
        return path.empty() ? nullptr : &path.front().x;
    }

    PathDrawList() = default;
    explicit PathDrawList(const Interpreter::TrackPath& path) { build(path); }

    // Rebuilds the runs for a new path (after each hand-over).
    void build(const Interpreter::TrackPath& path);
    // The same from where the kind changes (the indices of the points whose
    // kind differs from the point before, in order, as the drawing's
    // executor records them), without reading the points again.
    void build(const Interpreter::TrackPath& path, const std::vector<size_t>& kind_changes);
    void clear();

    const PathRuns& feed() const { return feed_; }
    const PathRuns& rapid() const { return rapid_; }
    // The number of points the runs were built for.
    size_t point_count() const { return points_; }

    // The runs of one kind up to point `last_point`: every segment i <=
    // last_point, nothing after it (the canvas draws the segment being cut
    // itself, up to the simulated point).
    PathRunsCut cut(bool rapid, int64_t last_point) const;

    // Heap bytes held by the run table.
    size_t memory_bytes() const;

private:
    PathRuns feed_;
    PathRuns rapid_;
    size_t points_ = 0;
};
