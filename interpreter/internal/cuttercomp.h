// State of cutter radius compensation held by the interpreter.
#pragma once

#include <vector>

#include "interpreter/types.h"

namespace Interpreter {

// A compensated move waiting for the next one to settle its end point.
struct QueuedMove {
    enum Kind { TRAVERSE = 0, FEED = 1, ARC = 2 };
    int kind = TRAVERSE;
    // Straight moves.
    double dx = 0, dy = 0, dz = 0;
    Coords end;
    // Arcs.
    double planned_sweep = 0;
    double end1 = 0, end2 = 0;
    double center1 = 0, center2 = 0;
    int turn = 0;
    double axis_end = 0;
    double a = 0, b = 0, c = 0; // rotary axes at the end of the arc
    int plane = PLANE_XY;       // plane the arc was planned in
};

struct CompState {
    double endpoint[2] = {0, 0};
    bool endpoint_valid = false;
    std::vector<QueuedMove> queue;
    InterpResult pending_error;

    void reset()
    {
        endpoint_valid = false;
        queue.clear();
        pending_error.clear();
    }
};

} // namespace Interpreter
