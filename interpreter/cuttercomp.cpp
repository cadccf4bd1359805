// Cutter radius compensation: the tool's side, not its centre, follows the
// programmed contour. Compensated moves wait in a queue until the next move
// settles their end point, so the executor runs one move behind.
#include <cmath>

#include "arcgeometry.h"
#include "gcodeinterpreter.h"
#include "messages.h"
#include "nearinteger.h"

namespace Interpreter {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2 * PI;
constexpr double HALF_PI = PI / 2;
constexpr double CORNER_TOLERANCE = 0.05;         // radians
constexpr double COSINE_TOLERANCE = 0.0001;
constexpr double ARC_RADIUS_TOLERANCE = 0.00127;
constexpr double SPIRAL_RELATIVE_TOLERANCE = 0.001;
constexpr double MISMATCHED_RADIUS = 0.01;
constexpr double SWEEP_GROWTH = 0.0254;           // radians

constexpr int SIDE_LEFT = 1;
constexpr int SIDE_RIGHT = 2;

struct Point {
    double x = 0, y = 0;
};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(double k, Point a) { return {k * a.x, k * a.y}; }
bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
double length(Point v) { return std::hypot(v.x, v.y); }
double distance(Point a, Point b) { return length(b - a); }
double direction(Point from, Point to) { return std::atan2(to.y - from.y, to.x - from.x); }
Point unit(double angle) { return {std::cos(angle), std::sin(angle)}; }

Point plane_point(const Coords& c, const PlaneAxes& axes) { return {c[axes.first], c[axes.second]}; }

void set_plane_point(Coords& c, const PlaneAxes& axes, Point p) {
    c[axes.first] = p.x;
    c[axes.second] = p.y;
}

// Angle swept from a to b around centre k with the given turn (as for arc_feed).
double arc_sweep(Point a, Point k, Point b, int turn) {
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

ArcTolerances comp_tolerances(IEnvironment* env) {
    ArcTolerances tol;
    tol.radius = ARC_RADIUS_TOLERANCE;
    tol.spiral_absolute = env->get_tolerance();
    tol.spiral_relative = SPIRAL_RELATIVE_TOLERANCE;
    tol.r_format = ARC_RADIUS_TOLERANCE;
    return tol;
}

// The queue of compensated moves and where the released path ends.
class CompQueue {
public:
    CompQueue(CompState& state, GCodeSettings& settings, IExecutor& executor)
        : state_(state), settings_(settings), executor_(executor) {}

    bool front_is_arc() const { return !state_.queue.empty() && state_.queue.front().kind == QueuedMove::ARC; }
    const QueuedMove& front() const { return state_.queue.front(); }
    void push(const QueuedMove& m) { state_.queue.push_back(m); }
    void set_endpoint(Point p) {
        state_.endpoint[0] = p.x;
        state_.endpoint[1] = p.y;
        state_.endpoint_valid = true;
    }

    // Releases every queued move in order.
    void flush() {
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
                    executor_.arc_feed(settings_, m.end1, m.end2, m.center1, m.center2, m.turn, m.axis_end, m.a,
                                       m.b, m.c);
                } else {
                    GCodeSettings planned = settings_;
                    planned.plane = m.plane;
                    executor_.arc_feed(planned, m.end1, m.end2, m.center1, m.center2, m.turn, m.axis_end, m.a,
                                       m.b, m.c);
                }
                break;
            }
        }
    }

    // Moves the end of every queued move to q, checking that no move turns
    // back on itself, then releases them. The ends are changed on a copy, so
    // a failure leaves the queue exactly as it was.
    InterpResult move_endpoint_and_flush(Point q) {
        if (state_.queue.empty())
            return InterpResult();
        const Point endpoint{state_.endpoint[0], state_.endpoint[1]};
        const PlaneAxes axes = plane_axes(settings_.plane);
        std::vector<QueuedMove> moved = state_.queue;
        for (QueuedMove& m : moved) {
            InterpResult r = m.kind == QueuedMove::ARC ? move_arc_end(m, q, endpoint)
                                                       : move_straight_end(m, q, endpoint, axes);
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

private:
    InterpResult move_straight_end(QueuedMove& m, Point q, Point endpoint, const PlaneAxes& axes) const {
        if (settings_.plane != PLANE_XY && settings_.plane != PLANE_XZ)
            return make_result(RESULT_SEMANTIC, "Unsupported plane in cutter compensation");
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

    InterpResult move_arc_end(QueuedMove& m, Point q, Point endpoint) const {
        const Point centre{m.center1, m.center2};
        const double r1 = distance(centre, Point{m.end1, m.end2});
        m.end1 = q.x;
        m.end2 = q.y;
        const double r2 = distance(centre, q);
        if (std::fabs(r1 - r2) > MISMATCHED_RADIUS)
            return make_result(RESULT_SEMANTIC,
                               "Cutter compensation has generated an invalid arc with mismatched radiuses r1 %f r2 %f",
                               r1, r2);
        if (m.planned_sweep != 0 && state_.endpoint_valid &&
            std::fabs(arc_sweep(endpoint, centre, q, m.turn)) > std::fabs(m.planned_sweep) + SWEEP_GROWTH)
            return make_result(RESULT_SEMANTIC,
                               "Arc move in concave corner cannot be reached by the tool without gouging");
        return InterpResult();
    }

    CompState& state_;
    GCodeSettings& settings_;
    IExecutor& executor_;
};

// The programmed centre and turn of an arc from its words, starting at s.
InterpResult programmed_arc(const GCodeSettings& settings, IEnvironment* env, int motion, const CmdParser& block,
                            Point s, Point e, Point& centre, int& turn) {
    InterpResult r = arc_center(motion, settings.plane, s.x, s.y, e.x, e.y, arc_words(block, settings),
                                settings.ijk_incremental != 0, comp_tolerances(env), centre.x, centre.y);
    if (!r.ok())
        return r;
    return arc_rotation(motion, block.given(PARAM_P), block.value(PARAM_P), turn);
}

// The arc that rounds a convex corner: around the programmed corner point
// o to mid, at the current height.
QueuedMove connecting_arc(const GCodeSettings& settings, Point o, Point mid, bool left) {
    const PlaneAxes axes = plane_axes(settings.plane);
    QueuedMove link;
    link.kind = QueuedMove::ARC;
    link.end1 = mid.x;
    link.end2 = mid.y;
    link.center1 = o.x;
    link.center2 = o.y;
    link.turn = left ? -1 : 1;
    link.planned_sweep = 0;
    link.axis_end = settings.current_position[axes.axis];
    link.a = settings.current_position.a;
    link.b = settings.current_position.b;
    link.c = settings.current_position.c;
    link.plane = settings.plane;
    return link;
}

bool tool_inside_arc(int side, int turn) {
    return (side == SIDE_LEFT && turn > 0) || (side == SIDE_RIGHT && turn < 0);
}

} // namespace

InterpResult GCodeInterpreter::comp_start(int gcode, CmdParser& block) {
    if (settings_.plane != PLANE_XY && settings_.plane != PLANE_XZ)
        return make_result(RESULT_SEMANTIC, "Cutter radius compensation allowed only in XY, XZ planes");
    if (settings_.comp_side != 0)
        return make_result(RESULT_SEMANTIC, "Cannot turn cutter radius comp on when on");
    int side = (gcode == 410 || gcode == 411) ? SIDE_LEFT : SIDE_RIGHT;
    double radius = 0;
    if (gcode == 411 || gcode == 421) {
        const int base = gcode / 10;
        if (!block.given(PARAM_D))
            return make_result(RESULT_SEMANTIC, "G%d.1 with no D word", base);
        if (block.given(PARAM_L) && settings_.plane != PLANE_XZ)
            return make_result(RESULT_SEMANTIC, "G%d.1 with L word, but plane is not G18", base);
        radius = length_word(block, PARAM_D) / 2;
    } else {
        int index = 0;
        if (block.given(PARAM_D)) {
            // The D word is a tool number here: an integer within 0.0001.
            const double d = block.value(PARAM_D);
            double whole = 0;
            if (!near_integer(d, whole))
                return make_result(RESULT_BAD_VALUE, "Non integer value for integer");
            if (whole < 0)
                return make_result(RESULT_SEMANTIC, "Negative D word tool radius index used");
            if (whole > 1e9)
                return make_result(RESULT_BAD_VALUE, "Integer value out of range");
            index = static_cast<int>(whole);
        }
        const double* diameter = env_->get_tool_diameter(index);
        radius = diameter ? *diameter / 2 : 0;
    }
    if (!valid_coordinate(radius))
        return make_result(RESULT_BAD_VALUE, "Cutter radius out of range");
    if (radius < 0) {
        side = side == SIDE_LEFT ? SIDE_RIGHT : SIDE_LEFT;
        radius = -radius;
    }
    settings_.comp_side = side;
    settings_.comp_radius = radius;
    return InterpResult();
}

InterpResult GCodeInterpreter::comp_stop() {
    if (settings_.comp_side != 0 && settings_.comp_radius > 0 && !settings_.comp_first_move) {
        const PlaneAxes axes = plane_axes(settings_.plane);
        CompQueue queue(comp_, settings_, *executor_);
        InterpResult r = queue.move_endpoint_and_flush(plane_point(settings_.current_position, axes));
        if (!r.ok())
            return r;
        settings_.current_position.x = settings_.programmed_position.x;
        settings_.current_position.y = settings_.programmed_position.y;
        settings_.current_position.z = settings_.programmed_position.z;
    }
    settings_.comp_side = 0;
    settings_.comp_first_move = 1;
    return InterpResult();
}

InterpResult GCodeInterpreter::comp_finish() {
    const PlaneAxes axes = plane_axes(settings_.plane);
    CompQueue queue(comp_, settings_, *executor_);
    return queue.move_endpoint_and_flush(plane_point(settings_.current_position, axes));
}

InterpResult GCodeInterpreter::comp_straight(int motion, const Coords& target) {
    if (settings_.comp_side != SIDE_LEFT && settings_.comp_side != SIDE_RIGHT)
        return make_result(RESULT_SEMANTIC, "Compensation type not left and no right");
    const int kind = motion == 0 ? QueuedMove::TRAVERSE : QueuedMove::FEED;
    const PlaneAxes axes = plane_axes(settings_.plane);
    const double radius = settings_.comp_radius;
    const bool left = settings_.comp_side == SIDE_LEFT;
    CompQueue queue(comp_, settings_, *executor_);

    const Point c = plane_point(settings_.current_position, axes);

    if (settings_.comp_first_move) {
        // Entry move: from the uncompensated point to the offset end.
        const Point p = plane_point(target, axes);
        if (distance(c, p) <= radius)
            return make_result(RESULT_SEMANTIC,
                               "Length of cutter compensation entry move is not greater than the tool radius");
        if (motion != 0 && motion != 10)
            return make_internal(RESULT_INTERNAL, "Bug code not G0 or G1");
        const double alpha = direction(c, p) + (left ? HALF_PI : -HALF_PI);
        QueuedMove m;
        m.kind = kind;
        m.dx = std::cos(alpha);
        m.dy = std::sin(alpha);
        m.dz = 0;
        m.end = target;
        set_plane_point(m.end, axes, p + radius * unit(alpha));
        queue.set_endpoint(c);
        queue.push(m);
        settings_.comp_first_move = 0;
        settings_.current_position = m.end;
        settings_.programmed_position = target;
        return InterpResult();
    }

    if (motion != 0 && motion != 10)
        return make_internal(RESULT_INTERNAL, "Bug code not G0 or G1");
    const Point o = plane_point(settings_.programmed_position, axes);
    const Point p = plane_point(target, axes);
    const double z = target[axes.axis];
    const double oz = settings_.programmed_position[axes.axis];

    QueuedMove m;
    m.kind = kind;
    m.end = target;

    if (p == o) {
        // A move along the axis only: keep the offset point.
        m.dz = z - oz;
        set_plane_point(m.end, axes, c);
        queue.push(m);
        settings_.current_position = m.end;
        settings_.programmed_position = target;
        return InterpResult();
    }

    double theta = direction(o, c);
    double alpha = direction(o, p);
    double beta, gamma;
    if (left) {
        if (theta < alpha)
            theta += TWO_PI;
        beta = theta - alpha - HALF_PI;
        gamma = HALF_PI;
    } else {
        if (alpha < theta)
            alpha += TWO_PI;
        beta = alpha - theta - HALF_PI;
        gamma = -HALF_PI;
    }
    const Point e = p + radius * unit(alpha + gamma);

    const bool outside_front_arc =
        queue.front_is_arc() && ((queue.front().turn > 0 && !left) || (queue.front().turn < 0 && left));
    const bool concave = beta < -CORNER_TOLERANCE || beta > PI + CORNER_TOLERANCE ||
                         (beta > PI - CORNER_TOLERANCE && outside_front_arc);

    if (concave) {
        Point corner;
        if (!queue.front_is_arc()) {
            // Line to line: both offset lines end at their intersection.
            const double half_corner = (beta + PI) / 2;
            if (half_corner == 0)
                return make_result(RESULT_SEMANTIC, "Zero degree inside corner is invalid for cutter compensation");
            corner = c + (radius / std::tan(half_corner)) * unit(theta + gamma);
        } else {
            // Arc to line: where the offset line meets the queued offset arc.
            const QueuedMove& arc = queue.front();
            const Point k{arc.center1, arc.center2};
            const double r0 = distance(k, Point{arc.end1, arc.end2});
            const double tangent = alpha + (arc.turn > 0 ? HALF_PI : -HALF_PI);
            const double phi = direction(o, k);
            const bool inside = tool_inside_arc(settings_.comp_side, arc.turn);
            const double programmed_radius = inside ? r0 + radius : r0 - radius;
            const double d = programmed_radius * std::cos(tangent - phi);
            const double l = inside ? (d - radius) / r0 : (d + radius) / r0;
            if (!(std::fabs(l) <= 1))
                return make_result(RESULT_SEMANTIC,
                                   "Arc to straight motion makes a corner the compensated tool can't fit in without gouging");
            const bool plus = (!inside && arc.turn > 0) || (inside && arc.turn <= 0);
            const double angle = tangent + PI + (plus ? std::acos(l) : -std::acos(l));
            corner = k + r0 * unit(angle);
        }
        InterpResult r = queue.move_endpoint_and_flush(corner);
        if (!r.ok())
            return r;
    } else if (beta > CORNER_TOLERANCE) {
        // Convex corner: round it about the programmed corner point, so the
        // tool never comes closer than its radius to the contour.
        InterpResult r = queue.move_endpoint_and_flush(c);
        if (!r.ok())
            return r;
        const Point mid = o + radius * unit(alpha + gamma);
        QueuedMove link;
        if (kind == QueuedMove::FEED) {
            link = connecting_arc(settings_, o, mid, left);
        } else {
            // There is no circular rapid: go straight round the corner.
            link.kind = QueuedMove::TRAVERSE;
            link.end = settings_.current_position;
            set_plane_point(link.end, axes, mid);
        }
        queue.push(link);
        queue.flush();
        queue.set_endpoint(mid);
    } else {
        queue.flush();
        queue.set_endpoint(c);
    }

    const Point dir = p - o;
    m.dx = dir.x;
    m.dy = dir.y;
    m.dz = z - oz;
    set_plane_point(m.end, axes, e);
    queue.push(m);
    settings_.current_position = m.end;
    settings_.programmed_position = target;
    return InterpResult();
}

InterpResult GCodeInterpreter::comp_arc(int motion, const Coords& target, CmdParser& block) {
    if (settings_.comp_side != SIDE_LEFT && settings_.comp_side != SIDE_RIGHT)
        return make_result(RESULT_SEMANTIC, "Compensation type not left and no right");
    const PlaneAxes axes = plane_axes(settings_.plane);
    const double radius = settings_.comp_radius;
    const int side = settings_.comp_side;
    const bool left = side == SIDE_LEFT;
    CompQueue queue(comp_, settings_, *executor_);

    const Point c = plane_point(settings_.current_position, axes);
    const double axis_end = target[axes.axis];

    QueuedMove m;
    m.kind = QueuedMove::ARC;
    m.axis_end = axis_end;
    m.a = target.a;
    m.b = target.b;
    m.c = target.c;
    m.plane = settings_.plane;

    if (settings_.comp_first_move) {
        // Entry arc: from the uncompensated point onto the offset end.
        const Point end = plane_point(target, axes);
        if (distance(c, end) <= radius)
            return make_result(RESULT_SEMANTIC,
                               "Radius of cutter compensation entry arc is not greater than the tool radius");
        Point centre;
        int turn = 0;
        InterpResult r = programmed_arc(settings_, env_, motion, block, c, end, centre, turn);
        if (!r.ok())
            return r;
        const bool inside = tool_inside_arc(side, turn);
        if (distance(centre, end) <= radius && inside)
            return make_result(RESULT_SEMANTIC, "Tool radius must be less than arc radius with comp");
        const double gamma = inside ? direction(end, centre) : direction(centre, end);
        const Point e = end + radius * unit(gamma);
        // The entry arc runs from c to e about a centre on the line from e
        // to the programmed centre.
        const double half_chord = distance(c, e) / 2;
        const double ab = direction(e, centre);
        const double a = direction(e, c) - ab;
        if (std::fabs(std::cos(a)) < COSINE_TOLERANCE)
            return make_result(RESULT_SEMANTIC, "Tool radius must be less than arc radius with comp");
        const Point entry_centre = e + (half_chord / std::cos(a)) * unit(ab);
        if (std::fabs(distance(entry_centre, e) - distance(entry_centre, c)) > env_->get_tolerance())
            return make_result(RESULT_INTERNAL, "Bug in tool radius comp");

        m.end1 = e.x;
        m.end2 = e.y;
        m.center1 = entry_centre.x;
        m.center2 = entry_centre.y;
        m.turn = turn;
        m.planned_sweep = arc_sweep(c, entry_centre, e, turn);
        settings_.comp_first_move = 0;
        settings_.programmed_position = target;
        queue.set_endpoint(c);
        queue.push(m);
        set_plane_point(settings_.current_position, axes, e);
        settings_.current_position[axes.axis] = axis_end;
        settings_.current_position.a = target.a;
        settings_.current_position.b = target.b;
        settings_.current_position.c = target.c;
        return InterpResult();
    }

    const Point o = plane_point(settings_.programmed_position, axes);
    const Point end = plane_point(target, axes);
    Point centre;
    int turn = 0;
    InterpResult r = programmed_arc(settings_, env_, motion, block, o, end, centre, turn);
    if (!r.ok())
        return r;

    const double theta = direction(o, c) + (left ? -HALF_PI : HALF_PI);
    double delta = direction(o, centre);
    const double alpha = motion == 30 ? delta - HALF_PI : delta + HALF_PI;
    double beta = left ? theta - alpha : alpha - theta;
    while (beta <= -HALF_PI)
        beta += TWO_PI;
    while (beta > 3 * HALF_PI)
        beta -= TWO_PI;

    const double arc_radius = distance(centre, end);
    const bool inside_by_code = (left && motion == 30) || (!left && motion == 20);
    double gamma;
    if (inside_by_code) {
        gamma = direction(end, centre);
        if (arc_radius <= radius)
            return make_result(RESULT_SEMANTIC, "Tool radius must be less than arc radius with comp");
    } else {
        gamma = direction(centre, end);
        delta += PI;
    }
    const Point e = end + radius * unit(gamma);

    const bool inside = tool_inside_arc(side, turn);
    const bool concave = beta < -CORNER_TOLERANCE || beta > PI + CORNER_TOLERANCE ||
                         (std::fabs(beta - PI) < CORNER_TOLERANCE && !inside);
    const double offset_radius = inside ? arc_radius - radius : arc_radius + radius;

    if (concave) {
        Point corner;
        if (!queue.front_is_arc()) {
            // Line to arc: where the queued offset line meets the offset arc.
            const double x = inside ? (-std::cos(beta) * arc_radius + radius) / (arc_radius - radius)
                                    : (-std::cos(beta) * arc_radius - radius) / (arc_radius + radius);
            if (!(std::fabs(x) <= 1))
                return make_result(RESULT_SEMANTIC,
                                   "Arc move in concave corner cannot be reached by the tool without gouging");
            const double s = std::asin(x);
            double angle;
            if (inside)
                angle = turn > 0 ? theta + s : theta - s;
            else
                angle = turn > 0 ? theta + PI - s : theta + PI + s;
            corner = centre + offset_radius * unit(angle);
        } else {
            // Arc to arc: where the two offset circles cross.
            const QueuedMove& first = queue.front();
            const Point k1{first.center1, first.center2};
            const double r1 = distance(k1, Point{first.end1, first.end2});
            const double d = distance(k1, centre);
            if (r1 == 0 || d == 0)
                return make_result(RESULT_SEMANTIC,
                                   "Arc to arc motion is invalid because the arcs have the same center");
            const double cos_angle = (d * d + r1 * r1 - offset_radius * offset_radius) / (2 * r1 * d);
            if (!(std::fabs(cos_angle) <= 1))
                return make_result(RESULT_SEMANTIC,
                                   "Arc to arc motion makes a corner the compensated tool can't fit in without gouging");
            const double psi = direction(k1, centre);
            const bool inside_first = tool_inside_arc(side, first.turn);
            const bool plus = (!inside_first && turn <= 0) || (inside_first && turn > 0);
            corner = k1 + r1 * unit(plus ? psi + std::acos(cos_angle) : psi - std::acos(cos_angle));
        }
        r = queue.move_endpoint_and_flush(corner);
        if (!r.ok())
            return r;
    } else if (beta > CORNER_TOLERANCE) {
        // Convex corner: a connecting arc about the programmed corner point.
        queue.flush();
        const Point mid = o + radius * unit(delta);
        queue.push(connecting_arc(settings_, o, mid, left));
        queue.flush();
        queue.set_endpoint(mid);
    } else {
        queue.flush();
        queue.set_endpoint(c);
    }

    m.end1 = e.x;
    m.end2 = e.y;
    m.center1 = centre.x;
    m.center2 = centre.y;
    m.turn = turn;
    m.planned_sweep = arc_sweep(o, centre, end, turn);
    queue.push(m);
    settings_.programmed_position = target;
    set_plane_point(settings_.current_position, axes, e);
    settings_.current_position[axes.axis] = axis_end;
    settings_.current_position.a = target.a;
    settings_.current_position.b = target.b;
    settings_.current_position.c = target.c;
    return InterpResult();
}

} // namespace Interpreter
