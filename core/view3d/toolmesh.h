// The tool that the 3D view draws at the simulated position: a cone with its
// tip at the origin, opening upwards along +Z. Triangles as x, y, z triples
// for glVertexPointer / glDrawArrays.
#pragma once

#include <vector>

// segments triangles for the side and as many for the top cap (at least 3
// segments); 9 floats per triangle.
std::vector<float> tool_cone_triangles(float radius, float height, int segments);
