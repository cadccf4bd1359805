/*
 * Builds the axis arrow as a solid of revolution. A five-point profile in the XZ plane is turned
 * through RINGS steps about Z, and neighbouring rings are joined by two triangles per profile
 * segment. for_axis adds a 90 degree turn that lays the Z arrow onto X or Y. model_matrix composes
 * translation, rotation and scale in that order.
 */
#include "view3d/arrowmesh.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

ArrowMesh ArrowMesh::build(const std::array<float, 3>& colour)
{
    const float length = 1.0f;
    // Shaft of radius L/20, cone from radius L/10 to a tip at 1.25 L.
    const float profile[PROFILE_POINTS][3] = {
        {0, 0, 0}, {length / 20, 0, 0}, {length / 20, 0, length}, {length / 10, 0, length}, {0, 0, 1.25f * length},
    };

    ArrowMesh mesh;
    mesh.vertices.reserve(RINGS * PROFILE_POINTS);
    for (int ring = 0; ring < RINGS; ++ring) {
        const double a = ring * 2.0 * M_PI / RINGS;
        const float c = float(std::cos(a));
        const float s = float(std::sin(a));
        for (const auto& p : profile) {
            // The profile point (x, 0, z) is rotated about Z by the ring angle; since p[1] is 0, x
            // becomes p[0]·cos and y becomes p[0]·sin.
            mesh.vertices.push_back({p[0] * c - p[1] * s, p[1] * c + p[0] * s, p[2], colour[0], colour[1], colour[2]});
        }
    }

    mesh.indices.reserve(RINGS * (PROFILE_POINTS - 1) * 6);
    for (int ring = 1; ring <= RINGS; ++ring) {
        const int a = (ring - 1) * PROFILE_POINTS;
        // ring % RINGS wraps the last strip back to the start: with 20 rings, ring 20 joins
        // vertices 95 to 99 with vertices 0 to 4.
        const int b = (ring % RINGS) * PROFILE_POINTS;
        for (int j = 1; j < PROFILE_POINTS; ++j) {
            // Two triangles fill each quad between profile points j-1 and j of rings a and b; 20
            // rings × 4 segments × 6 gives the 480 indices reserved.
            mesh.indices.insert(mesh.indices.end(), {j - 1 + a, j - 1 + b, j + a});
            mesh.indices.insert(mesh.indices.end(), {j + b, j + a, j - 1 + b});
        }
    }
    return mesh;
}

ArrowMesh ArrowMesh::for_axis(Axis axis, const std::array<float, 3>& colour)
{
    ArrowMesh mesh = build(colour);
    mesh.angle = 90;
    switch (axis) {
    case AXIS_X:
        mesh.rotation_axis = {0, 1, 0};
        break;
    case AXIS_Y:
        mesh.rotation_axis = {-1, 0, 0};
        break;
    case AXIS_Z:
        mesh.rotation_axis = {0, 0, 1};
        break;
    }
    return mesh;
}

glm::mat4 ArrowMesh::model_matrix() const
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(translation[0], translation[1], translation[2]));
    if (angle != 0)
        m = glm::rotate(m, glm::radians(angle), glm::vec3(rotation_axis[0], rotation_axis[1], rotation_axis[2]));
    return glm::scale(m, glm::vec3(scale[0], scale[1], scale[2]));
}
