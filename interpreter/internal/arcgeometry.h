// Finding the centre of an arc from its words; shared by plain arcs and by
// cutter radius compensation, which use other tolerances.
#pragma once

#include "interpreter/types.h"

namespace Interpreter {

class CmdParser;

struct ArcTolerances {
    double radius = 0.001; // start or end closer than this to the centre: zero radius
    double spiral_absolute = 0.001;
    double spiral_relative = 0.001;
    double r_format = 0.001; // how far the chord may exceed the diameter
};

// Plane letters used in messages: XY -> 'X','Y'; YZ -> 'Y','Z'; XZ -> 'Z','X'.
char plane_first_letter(int plane);
char plane_second_letter(int plane);

// Centre from I/J/K words (i1, i2 already in millimetres and in the plane's
// order). In IJK-incremental mode the words are relative to the start.
// Fails (code 14) with the zero-radius or radius-mismatch message.
InterpResult arc_center_ijk(int plane, double s1, double s2, double e1, double e2, double i1, double i2,
                            bool ijk_incremental, const ArcTolerances& tol, double& c1, double& c2);

// Centre from a signed R (negative: the longer arc) for G2 (move G_2) or G3
// (move G_3). Fails (code 14) when the end equals the start or R cannot reach.
InterpResult arc_center_r(int move, double s1, double s2, double e1, double e2, double radius, const ArcTolerances& tol,
                          double& c1, double& c2);

// The arc words of a block: the signed R, or the plane's two centre words
// (XY: I, J; YZ: J, K; XZ: K, I), in millimetres. In IJK-absolute mode the
// centre words are shifted by the same offsets as the axis words (none with
// G53), so that the centre is in machine coordinates like the start and end.
struct ArcWords {
    bool r_format = false;
    double radius = 0;
    double i1 = 0, i2 = 0;
};
ArcWords arc_words(const CmdParser& block, const GCodeSettings& settings);

// Centre of an arc from its words, by R or by I/J/K as the words say.
InterpResult arc_center(int move, int plane, double s1, double s2, double e1, double e2, const ArcWords& words,
                        bool ijk_incremental, const ArcTolerances& tol, double& c1, double& c2);

// Turns of an arc: the P word rounded (1 when absent), from 1 to
// MAX_ARC_TURNS; the rotation is negative for G2.
InterpResult arc_rotation(int move, bool p_given, double p, int& rotation);

} // namespace Interpreter
