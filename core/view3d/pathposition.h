// Positions along a tool path measured in millimetres of travel: the
// position slider places the tool with it and the simulation resumes from it.
#pragma once

#include <cstdint>
#include <optional>

#include "interpreter/trackpath.h"

// Straight-line 3D distance between two track points.
double track_distance(const Interpreter::TrackPoint& a, const Interpreter::TrackPoint& b);

// Sum of the lengths of the segments from point 0 to point `last`
// (clamped to the path).
double path_length_to(const Interpreter::TrackPath& path, int64_t last);

struct PathPosition {
    // Index of the segment holding the position, counted like the canvas's
    // simulated index: segment k runs from point k to point k + 1. Past the
    // end of the path it is the last point's index.
    int64_t index = -1;
    // Point `index + 1`'s record (rapid flag, line, speed) with x, y, z moved
    // to the position; past the end, the last point.
    Interpreter::TrackPoint point;
};

struct LinePosition {
    PathPosition position; // at the end of the line's first run of moves
    double length = 0;     // millimetres along the path to there
};

// Where the tool stands after the moves of a source line (1-based, as the
// points record it): the end of the first run of points recorded with that
// line. Empty when the line made no move (a comment, a setting) or the path
// has fewer than two points.
std::optional<LinePosition> locate_line_position(const Interpreter::TrackPath& path, int line);

// The tool position `length` millimetres along the path (negative lengths
// count as 0). Empty for a path of fewer than two points.
std::optional<PathPosition> locate_path_position(const Interpreter::TrackPath& path, double length);
