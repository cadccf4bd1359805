// The queue of compensated moves and where the released path ends: each
// move waits there until the next one settles its end point.
#pragma once

#include <vector>

#include "interpreter/interfaces.h"
#include "interpreter/internal/compgeometry.h"

namespace Interpreter {
namespace compensation {

class CompQueue {
public:
    CompQueue(CompState& state, GCodeSettings& settings, IExecutor& executor)
        : state_(state), settings_(settings), executor_(executor)
    {
    }

    bool front_is_arc() const { return !state_.queue.empty() && state_.queue.front().kind == QueuedMove::ARC; }
    const QueuedMove& front() const { return state_.queue.front(); }
    void push(const QueuedMove& m) { state_.queue.push_back(m); }
    void set_endpoint(Point p)
    {
        state_.endpoint[0] = p.x;
        state_.endpoint[1] = p.y;
        state_.endpoint_valid = true;
    }

    // Releases every queued move in order.
    void flush();

    // Moves the end of every queued move to q, checking that no move turns
    // back on itself, then releases them. The ends are changed on a copy, so
    // a failure leaves the queue exactly as it was.
    InterpResult move_endpoint_and_flush(Point q);

private:
    InterpResult move_straight_end(QueuedMove& m, Point q, Point endpoint, const PlaneAxes& axes) const;
    InterpResult move_arc_end(QueuedMove& m, Point q, Point endpoint) const;

    CompState& state_;
    GCodeSettings& settings_;
    IExecutor& executor_;
};

} // namespace compensation
} // namespace Interpreter
