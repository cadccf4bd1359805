/*
 * Plane geometry shared by the straight and arc compensation code: the signed sweep of an arc, and
 * the small arc that rounds a convex corner about the programmed corner point.
 */
#include "interpreter/internal/compgeometry.h"

namespace Interpreter {
namespace compensation {

// Positive turns sweep counterclockwise from a to b, negative ones clockwise, with each extra turn
// adding a full circle. For example, a at 0 and b at a quarter turn give pi/2 for turn 1 and
// -3pi/2 for turn -1; equal directions give a full circle.
double arc_sweep(Point a, Point k, Point b, int turn)
{
    if (turn == 0)
        return 0;
    double alpha = direction(k, a);
    double beta = direction(k, b);
    if (turn > 0) {
        if (beta <= alpha)
            beta += TWO_PI;
        return beta - alpha + (turn - 1) * TWO_PI;
    }
    if (alpha <= beta)
        alpha += TWO_PI;
    return beta - alpha + (turn + 1) * TWO_PI;
}

QueuedMove connecting_arc(const GCodeSettings& settings, Point o, Point mid, bool left)
{
    const PlaneAxes axes = plane_axes(settings.plane);
    QueuedMove link;
    link.kind = QueuedMove::ARC;
    link.end1 = mid.x;
    link.end2 = mid.y;
    link.center1 = o.x;
    link.center2 = o.y;
    // The rounding runs the other way from the compensation side. A planned sweep of zero skips
    // the sweep check in move_arc_end, and the axis and rotary ends are taken from the current
    // position so the link moves them nowhere.
    link.turn = left ? -1 : 1;
    link.planned_sweep = 0;
    link.axis_end = settings.current_position[axes.axis];
    link.a = settings.current_position.a;
    link.b = settings.current_position.b;
    link.c = settings.current_position.c;
    link.plane = settings.plane;
    return link;
}

} // namespace compensation
} // namespace Interpreter
