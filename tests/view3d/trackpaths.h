// Small tool paths for the tests.
#pragma once

#include <initializer_list>

#include "interpreter/trackpath.h"

inline Interpreter::TrackPoint pt(float x, float y, float z, bool rapid = false, int speed = 200, int line = 0)
{
    Interpreter::TrackPoint p;
    p.rapid = rapid;
    p.line = line;
    p.speed = speed;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

// Appends the points to an empty path in the order they are listed.
inline Interpreter::TrackPath path_of(std::initializer_list<Interpreter::TrackPoint> points)
{
    Interpreter::TrackPath path;
    for (const Interpreter::TrackPoint& p : points)
        path.push_back(p);
    return path;
}
