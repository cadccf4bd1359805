/*
 * Builds a cone as a flat float list with two triangles per segment. One runs from the tip at the
 * origin to a rim edge at the given height. The other runs from the cap centre to the same rim
 * edge.
 */
#include "view3d/toolmesh.h"

#include <algorithm>
#include <cmath>

std::vector<float> tool_cone_triangles(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    std::vector<float> out;
    out.reserve(size_t(segments) * 18);
    const double step = 2.0 * 3.14159265358979323846 / segments;
    // i % segments wraps the last rim point onto the first, so the ring closes exactly.
    auto ring = [&](int i, float* x, float* y) {
        *x = float(radius * std::cos(step * (i % segments)));
        *y = float(radius * std::sin(step * (i % segments)));
    };
    for (int i = 0; i < segments; ++i) {
        float x0, y0, x1, y1;
        ring(i, &x0, &y0);
        ring(i + 1, &x1, &y1);
        // Side: tip, then the rim counter-clockwise seen from outside.
        out.insert(out.end(), {0.0f, 0.0f, 0.0f, x0, y0, height, x1, y1, height});
        // Top cap, facing up.
        out.insert(out.end(), {0.0f, 0.0f, height, x0, y0, height, x1, y1, height});
    }
    return out;
}
