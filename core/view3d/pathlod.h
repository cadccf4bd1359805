// Coarser copies of a long tool path, for drawing it small. Where a pixel
// spans many recorded points (a program of millions of arc segments seen
// whole), a copy whose lines stay within half a pixel of the path draws the
// same picture from a fraction of the vertices. Each level keeps the runs of
// the path's draw list one to one, so a simulation can draw the runs before
// the tool from a level and the run being cut from the path itself.
//
// A level is kept only when it needs at most half the memory of the next
// finer representation, and all levels together at most five bytes per
// point of the path (the finest go first).
#pragma once

#include <cstddef>
#include <vector>

#include "interpreter/types.h"
#include "view3d/pathdrawlist.h"

struct PathLodLevel {
    // Every point of the path lies within this distance (model units) of
    // the level's lines.
    float tolerance = 0;
    std::vector<float> feed_vertices; // x, y, z per vertex
    PathRuns feed;                    // strips into feed_vertices; run r is the path's feed run r
    std::vector<float> rapid_vertices;
    PathRuns rapid;

    size_t vertex_count() const { return (feed_vertices.size() + rapid_vertices.size()) / 3; }
    size_t memory_bytes() const;
};

class PathLod {
public:
    // Shorter paths are always drawn as they are.
    static constexpr size_t MIN_POINTS = 100000;
    // Tolerances tried: the box diagonal / 1024, then four times finer each.
    static constexpr int TOLERANCE_STEPS = 6;
    static constexpr float COARSEST_FRACTION = 1.0f / 1024;
    // A level may take at most this part of the memory of the next finer one.
    static constexpr size_t MEMORY_RATIO = 2;
    // All levels together, per point of the path.
    static constexpr size_t MAX_BYTES_PER_POINT = 5;
    // Vertices a frame may draw while the view is being dragged: enough
    // for a smooth rotation with a software renderer.
    static constexpr size_t DRAG_VERTICES = 2000000;

    // Builds the levels worth keeping for a path, its draw list and its box.
    void build(const Interpreter::TrackPath& path, const PathDrawList& runs, const Interpreter::Coords& box_min,
               const Interpreter::Coords& box_max);
    void clear() { levels_.clear(); }

    // The coarsest level whose tolerance is at most max_error (model units);
    // null when the path itself must be drawn.
    const PathLodLevel* level_for(float max_error) const;
    // The finest level of at most max_vertices vertices; null when none is
    // that small.
    const PathLodLevel* level_within(size_t max_vertices) const;

    // Finest first.
    const std::vector<PathLodLevel>& levels() const { return levels_; }
    size_t memory_bytes() const;

private:
    std::vector<PathLodLevel> levels_;
};
