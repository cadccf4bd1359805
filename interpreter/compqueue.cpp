/*
 * Releases queued compensated moves to the executor, first moving the end of every queued move to
 * the corner point found for the next move. The endpoint is where the queued path starts and is
 * valid only until the next flush. A failed move keeps the queue unchanged and also records the
 * error in pending_error.
 */
#include "interpreter/internal/compqueue.h"

#include <cmath>

#include "interpreter/messages.h"

namespace Interpreter {
namespace compensation {

void CompQueue::flush()
{
    // The queue is swapped out before anything is sent, so it is already empty while the moves are
    // executed.
    state_.endpoint_valid = false;
    std::vector<QueuedMove> released;
    released.swap(state_.queue);
    for (const QueuedMove& m : released) {
        switch (m.kind) {
        case QueuedMove::TRAVERSE:
            executor_.straight_traverce(m.end);
            break;
        case QueuedMove::FEED:
            executor_.straight_feed(m.end);
            break;
        default:
            if (m.plane == settings_.plane) {
                executor_.arc_feed(settings_, m.end1, m.end2, m.center1, m.center2, m.turn, m.axis_end, m.a, m.b, m.c);
            } else {
                // An arc queued in another plane is sent with a copy of the settings carrying that
                // plane.
                GCodeSettings planned = settings_;
                planned.plane = m.plane;
                executor_.arc_feed(planned, m.end1, m.end2, m.center1, m.center2, m.turn, m.axis_end, m.a, m.b, m.c);
            }
            break;
        }
    }
}

InterpResult CompQueue::move_endpoint_and_flush(Point q)
{
    if (state_.queue.empty())
        return InterpResult();
    const Point endpoint{state_.endpoint[0], state_.endpoint[1]};
    const PlaneAxes axes = plane_axes(settings_.plane);
    // Works on a copy so that a failure leaves the queued moves untouched.
    std::vector<QueuedMove> moved = state_.queue;
    for (QueuedMove& m : moved) {
        InterpResult r =
            m.kind == QueuedMove::ARC ? move_arc_end(m, q, endpoint) : move_straight_end(m, q, endpoint, axes);
        if (!r.ok()) {
            state_.pending_error = r;
            return r;
        }
    }
    state_.queue.swap(moved);
    flush();
    set_endpoint(q);
    return InterpResult();
}

InterpResult CompQueue::move_straight_end(QueuedMove& m, Point q, Point endpoint, const PlaneAxes& axes) const
{
    if (settings_.plane != PLANE_XY && settings_.plane != PLANE_XZ)
        return make_result(RESULT_SEMANTIC, "Unsupported plane in cutter compensation");
    // A corner lying behind the start along the move's direction would need the move to run
    // backwards. For example, with direction (1,0), start (0,0) and corner (-1,0) the product is
    // -1, and the move is refused.
    if (state_.endpoint_valid) {
        const Point d = q - endpoint;
        if (d.x * m.dx + d.y * m.dy < 0) {
            if (m.kind == QueuedMove::TRAVERSE)
                return make_result(RESULT_SEMANTIC,
                                   "Straight traverse in concave corner cannot be reached by the tool without gouging");
            return make_result(RESULT_SEMANTIC,
                               "Straight feed in concave corner cannot be reached by the tool without gouging");
        }
    }
    set_plane_point(m.end, axes, q);
    return InterpResult();
}

InterpResult CompQueue::move_arc_end(QueuedMove& m, Point q, Point endpoint) const
{
    const Point centre{m.center1, m.center2};
    const double r1 = distance(centre, Point{m.end1, m.end2});
    m.end1 = q.x;
    m.end2 = q.y;
    // Moving the end must keep it on the same circle and must not make the arc sweep clearly more
    // than was planned.
    const double r2 = distance(centre, q);
    if (std::fabs(r1 - r2) > MISMATCHED_RADIUS)
        return make_result(RESULT_SEMANTIC,
                           "Cutter compensation has generated an invalid arc with mismatched radiuses r1 %f r2 %f", r1,
                           r2);
    if (m.planned_sweep != 0 && state_.endpoint_valid &&
        std::fabs(arc_sweep(endpoint, centre, q, m.turn)) > std::fabs(m.planned_sweep) + SWEEP_GROWTH)
        return make_result(RESULT_SEMANTIC, "Arc move in concave corner cannot be reached by the tool without gouging");
    return InterpResult();
}

} // namespace compensation
} // namespace Interpreter
