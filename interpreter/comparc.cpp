// An arc under cutter radius compensation: the offset arc, and the corner it
// makes with the queued move before it (met where the offset paths cross when
// concave, rounded about the programmed corner when convex).
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/gcodes.h"
#include "interpreter/internal/arcgeometry.h"
#include "interpreter/internal/compqueue.h"
#include "interpreter/messages.h"

namespace Interpreter {

using namespace compensation;

namespace {

ArcTolerances comp_tolerances(IEnvironment* env)
{
    ArcTolerances tol;
    tol.radius = ARC_RADIUS_TOLERANCE;
    tol.spiral_absolute = env->get_tolerance();
    tol.spiral_relative = SPIRAL_RELATIVE_TOLERANCE;
    tol.r_format = ARC_RADIUS_TOLERANCE;
    return tol;
}

class ArcComp {
public:
    ArcComp(GCodeSettings& settings, IEnvironment* env, CompQueue& queue, int motion, const Coords& target,
            const CmdParser& block)
        : settings_(settings), env_(env), queue_(queue), motion_(motion), target_(target), block_(block),
          axes_(plane_axes(settings.plane)), radius_(settings.comp_radius), side_(settings.comp_side),
          left_(settings.comp_side == SIDE_LEFT), c_(plane_point(settings.current_position, axes_)),
          end_(plane_point(target, axes_))
    {
    }

    // The first move after compensation starts.
    InterpResult entry();
    // Any later move.
    InterpResult follow();

private:
    InterpResult programmed_arc(Point start);
    InterpResult entry_centre(Point e, Point& centre) const;
    void find_corner();
    InterpResult find_offset_end();
    InterpResult join_corner();
    InterpResult line_to_arc_corner(Point& corner) const;
    InterpResult arc_to_arc_corner(Point& corner) const;
    void push_arc(Point centre, double sweep);

    GCodeSettings& settings_;
    IEnvironment* env_;
    CompQueue& queue_;
    const int motion_;
    const Coords& target_;
    const CmdParser& block_;
    const PlaneAxes axes_;
    const double radius_;
    const int side_;
    const bool left_;
    const Point c_;   // the offset position the arc starts from
    const Point end_; // the programmed end

    Point o_;      // the programmed start
    Point centre_; // the programmed centre
    int turn_ = 0;
    double theta_ = 0, delta_ = 0; // directions of the offset at the start and of the corner's rounding
    double beta_ = 0;              // turn at the corner
    double arc_radius_ = 0, offset_radius_ = 0;
    bool inside_ = false; // the tool runs inside the arc
    Point e_;             // the offset end
};

// The programmed centre and turn of the arc from its words, starting at start.
InterpResult ArcComp::programmed_arc(Point start)
{
    InterpResult r =
        arc_center(motion_, settings_.plane, start.x, start.y, end_.x, end_.y, arc_words(block_, settings_),
                   settings_.ijk_incremental != 0, comp_tolerances(env_), centre_.x, centre_.y);
    if (!r.ok())
        return r;
    return arc_rotation(motion_, block_.given(PARAM_P), block_.value(PARAM_P), turn_);
}

// From the uncompensated point onto the offset end.
InterpResult ArcComp::entry()
{
    if (distance(c_, end_) <= radius_)
        return make_result(RESULT_SEMANTIC,
                           "Radius of cutter compensation entry arc is not greater than the tool radius");
    InterpResult r = programmed_arc(c_);
    if (!r.ok())
        return r;
    const bool inside = tool_inside_arc(side_, turn_);
    if (distance(centre_, end_) <= radius_ && inside)
        return make_result(RESULT_SEMANTIC, "Tool radius must be less than arc radius with comp");
    const double gamma = inside ? direction(end_, centre_) : direction(centre_, end_);
    e_ = end_ + radius_ * unit(gamma);
    Point centre;
    r = entry_centre(e_, centre);
    if (!r.ok())
        return r;
    settings_.comp_first_move = 0;
    queue_.set_endpoint(c_);
    push_arc(centre, arc_sweep(c_, centre, e_, turn_));
    return InterpResult();
}

// The entry arc runs from c to e about a centre on the line from e to the
// programmed centre.
InterpResult ArcComp::entry_centre(Point e, Point& centre) const
{
    const double half_chord = distance(c_, e) / 2;
    const double ab = direction(e, centre_);
    const double a = direction(e, c_) - ab;
    if (std::fabs(std::cos(a)) < COSINE_TOLERANCE)
        return make_result(RESULT_SEMANTIC, "Tool radius must be less than arc radius with comp");
    centre = e + (half_chord / std::cos(a)) * unit(ab);
    if (std::fabs(distance(centre, e) - distance(centre, c_)) > env_->get_tolerance())
        return make_result(RESULT_INTERNAL, "Bug in tool radius comp");
    return InterpResult();
}

InterpResult ArcComp::follow()
{
    o_ = plane_point(settings_.programmed_position, axes_);
    InterpResult r = programmed_arc(o_);
    if (!r.ok())
        return r;
    find_corner();
    r = find_offset_end();
    if (!r.ok())
        return r;
    r = join_corner();
    if (!r.ok())
        return r;
    push_arc(centre_, arc_sweep(o_, centre_, end_, turn_));
    return InterpResult();
}

void ArcComp::find_corner()
{
    theta_ = direction(o_, c_) + (left_ ? -HALF_PI : HALF_PI);
    delta_ = direction(o_, centre_);
    const double alpha = motion_ == G_3 ? delta_ - HALF_PI : delta_ + HALF_PI;
    beta_ = left_ ? theta_ - alpha : alpha - theta_;
    while (beta_ <= -HALF_PI)
        beta_ += TWO_PI;
    while (beta_ > 3 * HALF_PI)
        beta_ -= TWO_PI;
}

InterpResult ArcComp::find_offset_end()
{
    arc_radius_ = distance(centre_, end_);
    const bool inside_by_code = (left_ && motion_ == G_3) || (!left_ && motion_ == G_2);
    double gamma;
    if (inside_by_code) {
        gamma = direction(end_, centre_);
        if (arc_radius_ <= radius_)
            return make_result(RESULT_SEMANTIC, "Tool radius must be less than arc radius with comp");
    } else {
        gamma = direction(centre_, end_);
        delta_ += PI;
    }
    e_ = end_ + radius_ * unit(gamma);
    inside_ = tool_inside_arc(side_, turn_);
    offset_radius_ = inside_ ? arc_radius_ - radius_ : arc_radius_ + radius_;
    return InterpResult();
}

// Releases the queued moves with their end settled by the corner.
InterpResult ArcComp::join_corner()
{
    const bool concave = beta_ < -CORNER_TOLERANCE || beta_ > PI + CORNER_TOLERANCE ||
                         (std::fabs(beta_ - PI) < CORNER_TOLERANCE && !inside_);
    if (concave) {
        Point corner;
        InterpResult r = queue_.front_is_arc() ? arc_to_arc_corner(corner) : line_to_arc_corner(corner);
        if (!r.ok())
            return r;
        return queue_.move_endpoint_and_flush(corner);
    }
    if (beta_ > CORNER_TOLERANCE) {
        // Convex corner: a connecting arc about the programmed corner point.
        queue_.flush();
        const Point mid = o_ + radius_ * unit(delta_);
        queue_.push(connecting_arc(settings_, o_, mid, left_));
        queue_.flush();
        queue_.set_endpoint(mid);
        return InterpResult();
    }
    queue_.flush();
    queue_.set_endpoint(c_);
    return InterpResult();
}

// Line to arc: where the queued offset line meets the offset arc.
InterpResult ArcComp::line_to_arc_corner(Point& corner) const
{
    const double x = inside_ ? (-std::cos(beta_) * arc_radius_ + radius_) / (arc_radius_ - radius_)
                             : (-std::cos(beta_) * arc_radius_ - radius_) / (arc_radius_ + radius_);
    if (!(std::fabs(x) <= 1))
        return make_result(RESULT_SEMANTIC, "Arc move in concave corner cannot be reached by the tool without gouging");
    const double s = std::asin(x);
    double angle;
    if (inside_)
        angle = turn_ > 0 ? theta_ + s : theta_ - s;
    else
        angle = turn_ > 0 ? theta_ + PI - s : theta_ + PI + s;
    corner = centre_ + offset_radius_ * unit(angle);
    return InterpResult();
}

// Arc to arc: where the two offset circles cross.
InterpResult ArcComp::arc_to_arc_corner(Point& corner) const
{
    const QueuedMove& first = queue_.front();
    const Point k1{first.center1, first.center2};
    const double r1 = distance(k1, Point{first.end1, first.end2});
    const double d = distance(k1, centre_);
    if (r1 == 0 || d == 0)
        return make_result(RESULT_SEMANTIC, "Arc to arc motion is invalid because the arcs have the same center");
    const double cos_angle = (d * d + r1 * r1 - offset_radius_ * offset_radius_) / (2 * r1 * d);
    if (!(std::fabs(cos_angle) <= 1))
        return make_result(RESULT_SEMANTIC,
                           "Arc to arc motion makes a corner the compensated tool can't fit in without gouging");
    const double psi = direction(k1, centre_);
    const bool inside_first = tool_inside_arc(side_, first.turn);
    const bool plus = (!inside_first && turn_ <= 0) || (inside_first && turn_ > 0);
    corner = k1 + r1 * unit(plus ? psi + std::acos(cos_angle) : psi - std::acos(cos_angle));
    return InterpResult();
}

// Queues the arc to the offset end; the tool is there once it is released.
void ArcComp::push_arc(Point centre, double sweep)
{
    QueuedMove m;
    m.kind = QueuedMove::ARC;
    m.axis_end = target_[axes_.axis];
    m.a = target_.a;
    m.b = target_.b;
    m.c = target_.c;
    m.plane = settings_.plane;
    m.end1 = e_.x;
    m.end2 = e_.y;
    m.center1 = centre.x;
    m.center2 = centre.y;
    m.turn = turn_;
    m.planned_sweep = sweep;
    queue_.push(m);
    settings_.programmed_position = target_;
    set_plane_point(settings_.current_position, axes_, e_);
    settings_.current_position[axes_.axis] = m.axis_end;
    settings_.current_position.a = target_.a;
    settings_.current_position.b = target_.b;
    settings_.current_position.c = target_.c;
}

} // namespace

InterpResult GCodeInterpreter::comp_arc(int motion, const Coords& target, CmdParser& block)
{
    if (settings_.comp_side != SIDE_LEFT && settings_.comp_side != SIDE_RIGHT)
        return make_result(RESULT_SEMANTIC, "Compensation type not left and no right");
    CompQueue queue(comp_, settings_, *executor_);
    ArcComp arc(settings_, env_, queue, motion, target, block);
    if (settings_.comp_first_move)
        return arc.entry();
    return arc.follow();
}

} // namespace Interpreter
