/*
 * Checks the view's generated geometry by its shape rather than by stored vertex lists: the arrow
 * mesh's size, colour, outward winding and per-axis direction, the box outline's twelve
 * axis-aligned edges, where the axis labels land in the default top view, a few rows of the raster
 * font, and the tool cone's tip and rim. Each test builds its object through the public function
 * and inspects the returned vertices or values directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include <glm/glm.hpp>

#include "view3d/arrowmesh.h"
#include "view3d/camera.h"
#include "view3d/overlaygeometry.h"
#include "view3d/rasterfont.h"
#include "view3d/toolmesh.h"

using Interpreter::Coords;

TEST(ArrowMesh, IsAClosedRingMeshFacingOutwards)
{
    const ArrowMesh mesh = ArrowMesh::build({0.2f, 0.4f, 0.6f});
    ASSERT_EQ(mesh.vertices.size(), 100u);
    // 480 indices, that is 160 triangles read three indices at a time below.
    ASSERT_EQ(mesh.indices.size(), 20u * 4 * 6);
    for (int32_t i : mesh.indices) {
        ASSERT_GE(i, 0);
        ASSERT_LT(i, 100);
    }
    for (const ArrowVertex& v : mesh.vertices) {
        EXPECT_EQ(std::make_tuple(v.r, v.g, v.b), std::make_tuple(0.2f, 0.4f, 0.6f));
        // No vertex lies beyond z = 1.25, which the next test uses as the arrow's tip.
        EXPECT_LE(v.z, 1.25f);
    }
    // Back faces are culled: every shaft and cone triangle must face away
    // from the arrow's axis.
    int checked = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const ArrowVertex& a = mesh.vertices[mesh.indices[t]];
        const ArrowVertex& b = mesh.vertices[mesh.indices[t + 1]];
        const ArrowVertex& c = mesh.vertices[mesh.indices[t + 2]];
        const glm::vec3 pa(a.x, a.y, a.z), pb(b.x, b.y, b.z), pc(c.x, c.y, c.z);
        const glm::vec3 normal = glm::cross(pb - pa, pc - pa);
        const glm::vec3 centre = (pa + pb + pc) / 3.0f;
        const glm::vec2 radial(centre.x, centre.y);
        // A normal whose z part exceeds half its length faces mostly along the axis, so it belongs
        // to a flat ring and has no outward radial direction to test.
        if (glm::length(normal) < 1e-6f || glm::length(radial) < 1e-3f ||
            std::fabs(normal.z) > 0.5f * glm::length(normal))
            continue; // degenerate, on the axis, or a flat ring
        // Outward means the normal's x, y part points the same way as the triangle centre's offset
        // from the axis, giving a positive dot product.
        EXPECT_GT(glm::dot(glm::vec2(normal), radial), 0.0f) << "triangle " << t / 3;
        ++checked;
    }
    EXPECT_EQ(checked, 60); // the shaft's 40 and the cone's 20 non-degenerate ones
}

TEST(ArrowMesh, EachAxisArrowPointsAlongItsAxisAndScales)
{
    const glm::vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        ArrowMesh mesh = ArrowMesh::for_axis(ArrowMesh::Axis(axis), {1, 1, 1});
        mesh.set_uniform_scale(2.0f);
        // The model matrix turns the tip at (0, 0, 1.25) onto the chosen axis and scales it, so
        // with scale 2 and axis 0 it must land at (2.5, 0, 0).
        const glm::vec4 tip = mesh.model_matrix() * glm::vec4(0, 0, 1.25f, 1);
        EXPECT_NEAR(glm::length(glm::vec3(tip) - 2.5f * axes[axis]), 0.0f, 1e-5) << axis;
    }
}

TEST(OverlayGeometry, BoxEdgesJoinAllEightCornersAlongOneAxisEach)
{
    const auto v = box_edge_vertices(Coords(-1, 2, -3), Coords(4, 5, 6));
    std::set<std::tuple<float, float, float>> corners;
    std::set<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>> edges;
    for (int e = 0; e < 12; ++e) {
        // Each edge takes six floats, its two end points as x, y, z.
        const float* a = &v[e * 6];
        const float* b = a + 3;
        int differing = 0;
        for (int k = 0; k < 3; ++k)
            differing += a[k] != b[k];
        // Exactly one coordinate differing means the edge runs along a single axis.
        EXPECT_EQ(differing, 1) << e;
        const auto ta = std::make_tuple(a[0], a[1], a[2]);
        const auto tb = std::make_tuple(b[0], b[1], b[2]);
        corners.insert(ta);
        corners.insert(tb);
        // Ordering the pair with minmax makes an edge listed in either direction count once, so
        // twelve distinct edges rule out repeats.
        edges.insert(std::minmax(ta, tb));
    }
    EXPECT_EQ(corners.size(), 8u);
    EXPECT_EQ(edges.size(), 12u);
}

TEST(OverlayGeometry, LabelsSitBeyondTheArrowTipsInTopView)
{
    Camera c;
    c.set_size(800, 600);
    c.update_scale();
    c.apply();
    const auto labels = axis_labels(c);
    // The origin of the default box is at the lower left; 80 pixels along X
    // is 80 pixels to the right of it, 80 along Y 80 pixels higher.
    const glm::vec2 origin = c.window_position({0, 0, 0});
    // Converts the origin from window pixels (y down, top left) to offsets from the centre of the
    // 800 by 600 window with y up; an origin at (100, 500) gives ox -300 and oy -200, so the X
    // label is expected near (-220, -200).
    const int ox = int(origin.x) - 400;
    const int oy = 300 - int(origin.y);
    EXPECT_EQ(labels[0].letter, 'X');
    EXPECT_NEAR(labels[0].x, ox + 80, 1);
    EXPECT_NEAR(labels[0].y, oy, 1);
    EXPECT_EQ(labels[1].letter, 'Y');
    EXPECT_NEAR(labels[1].x, ox, 1);
    EXPECT_NEAR(labels[1].y, oy + 80, 1);
    EXPECT_EQ(labels[2].letter, 'Z'); // seen end-on from above
    EXPECT_NEAR(labels[2].x, ox, 1);
    EXPECT_NEAR(labels[2].y, oy, 1);
    EXPECT_EQ(labels[2].colour, (std::array<float, 3>{0, 0, 1}));
}

TEST(RasterFont, AxisLettersAndPunctuation)
{
    EXPECT_EQ(RasterFont::rows('X')[2], 0xc3);
    EXPECT_EQ(RasterFont::rows('Y')[8], 0x3c);
    EXPECT_EQ(RasterFont::rows('Z')[12], 0xff);
    // Comma and full stop share the same rows.
    EXPECT_EQ(RasterFont::rows(','), RasterFont::rows('.'));
    // 26 letters, 10 digits and 3 further characters, 39 in all.
    EXPECT_EQ(RasterFont::characters().size(), 26u + 10 + 3);
}

TEST(ToolMesh, AConeWithItsTipAtTheOriginAndItsRimAtTheHeight)
{
    // Radius 2, height 8, 12 segments: two triangles per segment, each of nine floats (three x, y,
    // z points), 216 floats.
    const std::vector<float> mesh = tool_cone_triangles(2.0f, 8.0f, 12);
    ASSERT_EQ(mesh.size(), 12u * 2 * 9);
    int tips = 0;
    for (size_t v = 0; v < mesh.size(); v += 3) {
        const float x = mesh[v], y = mesh[v + 1], z = mesh[v + 2];
        // Only the tip lies at z = 0, and it must be the origin.
        if (z == 0.0f) {
            EXPECT_EQ(x, 0.0f);
            EXPECT_EQ(y, 0.0f);
            ++tips;
            continue;
        }
        EXPECT_FLOAT_EQ(z, 8.0f);
        const float r = std::sqrt(x * x + y * y);
        // At the rim height a point lies either on the rim circle of radius 2 or at its centre.
        EXPECT_TRUE(std::fabs(r) < 1e-6f || std::fabs(r - 2.0f) < 1e-5f) << r;
    }
    // One tip per segment, so the second triangle of each segment has no point at z = 0.
    EXPECT_EQ(tips, 12);
    // Fewer than three segments make a triangle still.
    EXPECT_EQ(tool_cone_triangles(1.0f, 1.0f, 1).size(), 3u * 2 * 9);
}
