// Quick stand-ins for a dense tool path. A program of millions of moves
// that criss-cross the same ground (adaptive clearing, finishing rasters,
// engraving) draws most pixels many times over. A cover follows the path
// through the cells of a 3D grid and keeps a line, from cell centre to cell
// centre, only for each step into a cell that no kept line of the same kind
// reached before: every cell the path passes through is still drawn, each
// new stretch as one unbroken chain. With cells of a pixel or two the
// picture looks the same, from a small part of the lines. The canvas draws a
// cover while the picture changes and then brings back the full detail.
#pragma once

#include <cstddef>
#include <vector>

#include "interpreter/trackpath.h"
#include "interpreter/types.h"

struct PathCoverLevel {
    // The grid's cell edge (model units): every point of the path lies
    // within half a cell's diagonal of a drawn line of its kind.
    float cell = 0;
    // Line segments, two vertices (x, y, z) each.
    std::vector<float> feed_lines;
    std::vector<float> rapid_lines;

    size_t segment_count() const { return (feed_lines.size() + rapid_lines.size()) / 6; }
    size_t memory_bytes() const { return (feed_lines.capacity() + rapid_lines.capacity()) * sizeof(float); }
};

class PathCover {
public:
    // Shorter paths are drawn as they are.
    static constexpr size_t MIN_POINTS = 40000;
    // The finest grid's cell edge as a part of the box diagonal; each of the
    // LEVELS grids has cells twice as big as the one before.
    static constexpr float FINEST_CELL_FRACTION = 1.0f / 512;
    static constexpr int LEVELS = 3;
    // At most this many cells in the finest grid; a bigger box gets coarser
    // cells.
    static constexpr size_t MAX_CELLS = size_t(1) << 27;
    // A cover stands in for the path in quick frames, which draw a few
    // hundred thousand lines at most: a bigger one is of no use, and
    // building it stops as soon as it passes this.
    static constexpr size_t MAX_SEGMENTS = 250000;

    // Builds the covers worth keeping: each needs fewer than half the
    // lines of the path and of the next finer cover, and at most
    // MAX_SEGMENTS.
    void build(const Interpreter::TrackPath& path, const Interpreter::Coords& box_min,
               const Interpreter::Coords& box_max);
    void clear() { levels_.clear(); }

    // The finest cover of at most max_segments segments; null when none.
    const PathCoverLevel* level_within(size_t max_segments) const;
    // Finest first.
    const std::vector<PathCoverLevel>& levels() const { return levels_; }
    size_t memory_bytes() const;

private:
    std::vector<PathCoverLevel> levels_;
};
