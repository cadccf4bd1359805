/*
 * Measures travel along a tool path as sums of straight segment lengths, computed in double
 * although the points hold floats. path_length_to turns a point index into a length.
 * locate_path_position turns a length back into a segment index and a point interpolated on that
 * segment. locate_line_position finds the end of a source line's first run of points. Each of them
 * walks the path from point 0, so its cost grows with the number of points it passes.
 */
#include "view3d/pathposition.h"

#include <algorithm>
#include <cmath>

using Interpreter::TrackPath;
using Interpreter::TrackPoint;

double track_distance(const TrackPoint& a, const TrackPoint& b)
{
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double dz = double(b.z) - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double path_length_to(const TrackPath& path, int64_t last)
{
    // Clamping to size - 1 means an empty path, or a negative last, leaves the loop unentered and
    // returns 0.
    const int64_t end = std::min<int64_t>(last, int64_t(path.size()) - 1);
    double sum = 0;
    for (int64_t i = 1; i <= end; ++i)
        sum += track_distance(path[i - 1], path[i]);
    return sum;
}

std::optional<PathPosition> locate_path_position(const TrackPath& path, double length)
{
    if (path.size() < 2)
        return std::nullopt;
    const double b = std::max(length, 0.0);
    double sum = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const double g = track_distance(path[i - 1], path[i]);
        sum += g;
        // For segments of 4 and 6 and a length of 7, the sum first reaches 7 at 10, so t = 1 - 3/6
        // = 0.5: index 1, halfway along. A length of 0 stops on the first segment with t = 0,
        // which gives point 0's coordinates with point 1's record.
        if (sum >= b) {
            // A zero-length segment can only be reached at its end.
            const double t = g > 0 ? 1.0 - (sum - b) / g : 1.0;
            const TrackPoint& from = path[i - 1];
            PathPosition pos;
            pos.index = int64_t(i) - 1;
            pos.point = path[i];
            pos.point.x = float(from.x + (double(path[i].x) - from.x) * t);
            pos.point.y = float(from.y + (double(path[i].y) - from.y) * t);
            pos.point.z = float(from.z + (double(path[i].z) - from.z) * t);
            return pos;
        }
    }
    // Reached only when the length exceeds the whole path.
    PathPosition pos;
    pos.index = int64_t(path.size()) - 1;
    pos.point = path.back();
    return pos;
}

std::optional<LinePosition> locate_line_position(const TrackPath& path, int line)
{
    if (path.size() < 2)
        return std::nullopt;
    double length = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        length += track_distance(path[i - 1], path[i]);
        // The segment into point i is added before the test, so the returned length runs up to the
        // line's last point.
        if (path[i].line != line)
            continue;
        // The run of points of this line (an arc is many of them).
        size_t end = i;
        while (end + 1 < path.size() && path[end + 1].line == line) {
            ++end;
            length += track_distance(path[end - 1], path[end]);
        }
        LinePosition found;
        // end - 1 is the segment that ends at point end.
        found.position.index = int64_t(end) - 1;
        found.position.point = path[end];
        found.length = length;
        return found;
    }
    return std::nullopt;
}
