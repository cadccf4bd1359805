// One axis arrow of the 3D view: a solid of revolution around its own Z axis
// (a thin shaft and a cone), with the transform that turns it onto its axis.
// Plain data for glVertexPointer / glColorPointer / glDrawElements.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

struct ArrowVertex {
    float x, y, z; // position
    float r, g, b; // colour
};

struct ArrowMesh {
    static constexpr int PROFILE_POINTS = 5;
    static constexpr int RINGS = 20;
    static constexpr int VERTEX_STRIDE = int(sizeof(ArrowVertex));

    enum Axis { AXIS_X = 0, AXIS_Y = 1, AXIS_Z = 2 };

    std::array<float, 3> translation{0, 0, 0};
    float angle = 0; // degrees
    std::array<float, 3> rotation_axis{0, 0, 1};
    std::array<float, 3> scale{1, 1, 1};
    std::vector<ArrowVertex> vertices;
    std::vector<int32_t> indices; // triangles

    // The arrow of length 1 along Z in one colour (no transform).
    static ArrowMesh build(const std::array<float, 3>& colour);
    // The arrow of one axis, turned onto it.
    static ArrowMesh for_axis(Axis axis, const std::array<float, 3>& colour);

    // The same arrow scaled by s on all three axes (the canvas uses 60 x the
    // camera's pixel size, so the arrows keep their length on screen).
    void set_uniform_scale(float s) { scale = {s, s, s}; }

    // translate x rotate x scale, as the canvas applies it with glTranslatef,
    // glRotatef (when the angle is not 0) and glScalef.
    glm::mat4 model_matrix() const;
};
