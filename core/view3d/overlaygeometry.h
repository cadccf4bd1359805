// The parts of the 3D view drawn around the path: the wire box and the
// positions of the X, Y and Z labels.
#pragma once

#include <array>

#include "interpreter/types.h"

class Camera;

// The 12 edges of the axis-aligned box as 24 vertices (x, y, z floats) for
// GL_LINES.
std::array<float, 72> box_edge_vertices(const Interpreter::Coords& min, const Interpreter::Coords& max);

struct AxisLabel {
    char letter;                 // 'X', 'Y', 'Z'
    int x, y;                    // raster position in pixels from the canvas centre
    std::array<float, 3> colour; // (1,0,0), (0,1,0), (0,0,1)
};

// Labels just beyond the arrow tips: the point 80 pixels' worth of model
// units along each axis, projected by the camera's combined matrix (apply()
// first).
std::array<AxisLabel, 3> axis_labels(const Camera& camera);
