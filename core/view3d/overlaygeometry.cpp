/*
 * Computes overlay geometry for the 3D view: the twelve edges of a bounding box as line vertices,
 * and the on-screen positions of the axis labels, taken from the camera's last combined matrix.
 */
#include "view3d/overlaygeometry.h"

#include "view3d/camera.h"

using Interpreter::Coords;

std::array<float, 72> box_edge_vertices(const Coords& min, const Coords& max)
{
    // The array holds 24 points of three floats, two points per edge: four bottom, four top and
    // four vertical edges, hence 72 floats.
    const float x0 = float(min.x), y0 = float(min.y), z0 = float(min.z);
    const float x1 = float(max.x), y1 = float(max.y), z1 = float(max.z);
    return {
        // bottom face
        x0,
        y0,
        z0,
        x1,
        y0,
        z0,
        x1,
        y0,
        z0,
        x1,
        y1,
        z0,
        x1,
        y1,
        z0,
        x0,
        y1,
        z0,
        x0,
        y1,
        z0,
        x0,
        y0,
        z0,
        // top face
        x0,
        y0,
        z1,
        x1,
        y0,
        z1,
        x1,
        y0,
        z1,
        x1,
        y1,
        z1,
        x1,
        y1,
        z1,
        x0,
        y1,
        z1,
        x0,
        y1,
        z1,
        x0,
        y0,
        z1,
        // vertical edges
        x0,
        y0,
        z0,
        x0,
        y0,
        z1,
        x1,
        y0,
        z0,
        x1,
        y0,
        z1,
        x1,
        y1,
        z0,
        x1,
        y1,
        z1,
        x0,
        y1,
        z0,
        x0,
        y1,
        z1,
    };
}

std::array<AxisLabel, 3> axis_labels(const Camera& camera)
{
    // This is 80 screen pixels in model units, so the labels keep their distance from the origin
    // at any zoom.
    const float along = 80.0f * camera.pixel_size();
    const int hw = camera.width() / 2;
    const int hh = camera.height() / 2;
    std::array<AxisLabel, 3> labels{{
        {'X', 0, 0, {1, 0, 0}},
        {'Y', 0, 0, {0, 1, 0}},
        {'Z', 0, 0, {0, 0, 1}},
    }};
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec4 p(0, 0, 0, 1);
        p[axis] = along;
        // There is no divide by w: the orthographic projection, lookAt, translation and scale all
        // keep w at 1.
        const glm::vec4 s = camera.combined() * p;
        // (s + 1)·hw − hw equals s·hw, a pixel offset from the viewport centre with y upwards;
        // with width 800, s.x of 0.5 gives 200.
        labels[axis].x = int((s.x + 1) * hw - hw);
        labels[axis].y = int((s.y + 1) * hh - hh);
    }
    return labels;
}
