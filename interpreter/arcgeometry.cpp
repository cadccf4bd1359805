// Centre of an arc from its words, and the checks that the start and the end
// lie on one circle.
#include "interpreter/internal/arcgeometry.h"

#include <algorithm>
#include <cmath>

#include "interpreter/cmdparser.h"
#include "interpreter/gcodes.h"
#include "interpreter/internal/worklimits.h"

namespace Interpreter {

namespace {

// Arc words in inches are scaled by this to millimetres in arc_words.
constexpr double MM_PER_INCH = 25.4;
// A half-chord to radius ratio above this counts as a semicircle.
constexpr double SEMICIRCLE_LIMIT = 0.999999999999;

} // namespace

char plane_first_letter(int plane)
{
    switch (plane) {
    case PLANE_YZ:
        return 'Y';
    case PLANE_XZ:
        return 'Z';
    default:
        return 'X';
    }
}

char plane_second_letter(int plane)
{
    switch (plane) {
    case PLANE_YZ:
        return 'Z';
    case PLANE_XZ:
        return 'X';
    default:
        return 'Y';
    }
}

// Incremental centre words are offsets from the start; absolute ones are the centre itself
// (arc_words has already added the work offsets). The start radius r1 and end radius r2 are then
// compared.
InterpResult arc_center_ijk(int plane, double s1, double s2, double e1, double e2, double i1, double i2,
                            bool ijk_incremental, const ArcTolerances& tol, double& c1, double& c2)
{
    if (ijk_incremental) {
        c1 = s1 + i1;
        c2 = s2 + i2;
    } else {
        c1 = i1;
        c2 = i2;
    }
    const double r1 = std::hypot(s1 - c1, s2 - c2);
    const double r2 = std::hypot(e1 - c1, e2 - c2);
    const char a = plane_first_letter(plane);
    const char b = plane_second_letter(plane);
    // A start or end lying on the centre, within tol.radius, gives no usable circle.
    if (r1 < tol.radius || r2 < tol.radius)
        return make_result(RESULT_SEMANTIC,
                           "Zero-radius arc: start=(%c%.4f,%c%.4f) center=(%c%.4f,%c%.4f) end=(%c%.4f,%c%.4f) "
                           "r1=%.4f r2=%.4f",
                           a, s1, b, s2, a, c1, b, c2, a, e1, b, e2, r1, r2);
    const double abs_err = std::fabs(r1 - r2);
    const double rel_err = abs_err / std::max(r1, r2);
    // An end radius off by more than 100 times spiral_absolute always fails; off by more than
    // spiral_absolute but less than that, it fails only when the relative error also exceeds
    // spiral_relative.
    if (abs_err > 100 * tol.spiral_absolute || (abs_err > tol.spiral_absolute && rel_err > tol.spiral_relative))
        return make_result(RESULT_SEMANTIC,
                           "Radius to end of arc differs from radius to start: start=(%c%.4f,%c%.4f) "
                           "center=(%c%.4f,%c%.4f) end=(%c%.4f,%c%.4f) r1=%.4f r2=%.4f abs_err=%.4g "
                           "rel_err=%.4f%%",
                           a, s1, b, s2, a, c1, b, c2, a, e1, b, e2, r1, r2, abs_err, rel_err * 100);
    return InterpResult();
}

InterpResult arc_center_r(int move, double s1, double s2, double e1, double e2, double radius, const ArcTolerances& tol,
                          double& c1, double& c2)
{
    // Start equal to end leaves no chord, so the radius alone cannot place the centre.
    if (e1 == s1 && e2 == s2)
        return make_result(RESULT_SEMANTIC, "Current point same as end point of arc");
    const double m1 = (s1 + e1) / 2;
    const double m2 = (s2 + e2) / 2;
    const double abs_radius = std::fabs(radius);
    double half_chord = std::hypot(e1 - m1, e2 - m2);
    // A radius short of the half chord by no more than tol.r_format is accepted and treated as a
    // semicircle below.
    if (half_chord - abs_radius > tol.r_format)
        return make_result(RESULT_SEMANTIC, "Arc radius too small to reach end point");
    // A chord as long as the diameter puts the centre on the midpoint; this
    // also keeps a zero radius from dividing by zero.
    const bool semicircle = !(half_chord < abs_radius) || half_chord / abs_radius > SEMICIRCLE_LIMIT;
    if (semicircle)
        half_chord = abs_radius;
    double theta = std::atan2(e2 - s2, e1 - s1);
    // The centre lies square to the chord: on its right for G2 with positive R or G3 with negative
    // R, on its left otherwise, so a negative R puts the centre on the other side of the chord.
    if ((move == G_2 && radius > 0) || (move == G_3 && radius < 0))
        theta -= M_PI / 2;
    else
        theta += M_PI / 2;
    // Distance from the chord midpoint to the centre, sqrt(R² − h²). Example: G2 R13 from (0,0) to
    // (10,0) gives h 5, offset 12, theta −π/2, centre (5,−12).
    const double offset = semicircle ? 0.0 : abs_radius * std::cos(std::asin(half_chord / abs_radius));
    c1 = m1 + offset * std::cos(theta);
    c2 = m2 + offset * std::sin(theta);
    return InterpResult();
}

ArcWords arc_words(const CmdParser& block, const GCodeSettings& settings)
{
    const double scale = settings.metric ? 1.0 : MM_PER_INCH;
    ArcWords w;
    if (block.given(PARAM_R)) {
        w.r_format = true;
        w.radius = block.value(PARAM_R) * scale;
        return w;
    }
    // The plane's centre words in axis order: XY takes I,J, YZ takes J,K, XZ takes K,I.
    int first = PARAM_I, second = PARAM_J;
    if (settings.plane == PLANE_YZ) {
        first = PARAM_J;
        second = PARAM_K;
    } else if (settings.plane == PLANE_XZ) {
        first = PARAM_K;
        second = PARAM_I;
    }
    w.i1 = block.value(first) * scale;
    w.i2 = block.value(second) * scale;
    // Absolute centre words get the axis and coordinate-system offsets of the plane's two axes,
    // plus the tool length offset on axis 2; a G53 block skips them.
    if (!settings.ijk_incremental && block.gcode(ModalGroup_NON_MODAL) != G_53) {
        const PlaneAxes axes = plane_axes(settings.plane);
        auto offset = [&settings](int axis) {
            double v = settings.axis_offsets[axis] + settings.coord_system_offsets[axis];
            if (axis == 2)
                v += settings.tool_length_offset;
            return v;
        };
        w.i1 += offset(axes.first);
        w.i2 += offset(axes.second);
    }
    return w;
}

InterpResult arc_center(int move, int plane, double s1, double s2, double e1, double e2, const ArcWords& words,
                        bool ijk_incremental, const ArcTolerances& tol, double& c1, double& c2)
{
    // Words beyond any machine would make the radius checks meaningless
    // (an infinite or NaN radius compares false with every tolerance).
    const bool words_valid =
        words.r_format ? valid_coordinate(words.radius) : valid_coordinate(words.i1) && valid_coordinate(words.i2);
    if (!words_valid)
        return make_result(RESULT_BAD_VALUE, "Arc radius or center out of range");
    const InterpResult r =
        words.r_format ? arc_center_r(move, s1, s2, e1, e2, words.radius, tol, c1, c2)
                       : arc_center_ijk(plane, s1, s2, e1, e2, words.i1, words.i2, ijk_incremental, tol, c1, c2);
    // Valid words can still yield a centre out of range, for example an absolute centre pushed out
    // by large offsets.
    if (r.ok() && !(valid_coordinate(c1) && valid_coordinate(c2)))
        return make_result(RESULT_BAD_VALUE, "Arc radius or center out of range");
    return r;
}

InterpResult arc_rotation(int move, bool p_given, double p, int& rotation)
{
    // P is rounded: 2.4 gives 2 turns, 0.4 gives 0 and fails, and a NaN fails both comparisons;
    // without P one turn is made.
    const double turns = p_given ? std::round(p) : 1.0;
    if (!(turns >= 1 && turns <= MAX_ARC_TURNS))
        return make_result(RESULT_SEMANTIC, "Number of arc turns P must be from 1 to %d", MAX_ARC_TURNS);
    const int n = static_cast<int>(turns);
    // G2 gives a negative count, any other move a positive one.
    rotation = move == G_2 ? -n : n;
    return InterpResult();
}

} // namespace Interpreter
