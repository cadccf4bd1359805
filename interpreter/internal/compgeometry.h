// Plane geometry shared by the steps of cutter radius compensation: points
// in the active plane, arc sweeps and the tolerances of corners.
#pragma once

#include <cmath>

#include "interpreter/internal/cuttercomp.h"
#include "interpreter/types.h"

namespace Interpreter {
namespace compensation {

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2 * PI;
constexpr double HALF_PI = PI / 2;
constexpr double CORNER_TOLERANCE = 0.05; // radians
constexpr double COSINE_TOLERANCE = 0.0001;
constexpr double ARC_RADIUS_TOLERANCE = 0.00127;
constexpr double SPIRAL_RELATIVE_TOLERANCE = 0.001;
constexpr double MISMATCHED_RADIUS = 0.01;
constexpr double SWEEP_GROWTH = 0.0254; // radians

constexpr int SIDE_LEFT = 1;
constexpr int SIDE_RIGHT = 2;

struct Point {
    double x = 0, y = 0;
};

inline Point operator+(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}
inline Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}
inline Point operator*(double k, Point a)
{
    return {k * a.x, k * a.y};
}
inline bool operator==(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}
inline double length(Point v)
{
    return std::hypot(v.x, v.y);
}
inline double distance(Point a, Point b)
{
    return length(b - a);
}
inline double direction(Point from, Point to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}
inline Point unit(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

inline Point plane_point(const Coords& c, const PlaneAxes& axes)
{
    return {c[axes.first], c[axes.second]};
}

inline void set_plane_point(Coords& c, const PlaneAxes& axes, Point p)
{
    c[axes.first] = p.x;
    c[axes.second] = p.y;
}

// Angle swept from a to b around centre k with the given turn (as for arc_feed).
double arc_sweep(Point a, Point k, Point b, int turn);

// The arc that rounds a convex corner: around the programmed corner point
// o to mid, at the current height.
QueuedMove connecting_arc(const GCodeSettings& settings, Point o, Point mid, bool left);

inline bool tool_inside_arc(int side, int turn)
{
    return (side == SIDE_LEFT && turn > 0) || (side == SIDE_RIGHT && turn < 0);
}

} // namespace compensation
} // namespace Interpreter
