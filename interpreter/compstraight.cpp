// A straight move under cutter radius compensation: the offset line, and the
// corner it makes with the queued move before it (met at an intersection when
// concave, rounded about the programmed corner when convex).
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/gcodes.h"
#include "interpreter/internal/compqueue.h"
#include "interpreter/messages.h"

namespace Interpreter {

using namespace compensation;

namespace {

class StraightComp {
public:
    StraightComp(GCodeSettings& settings, CompQueue& queue, int motion, const Coords& target)
        : settings_(settings), queue_(queue), motion_(motion), target_(target),
          kind_(motion == G_0 ? QueuedMove::TRAVERSE : QueuedMove::FEED), axes_(plane_axes(settings.plane)),
          radius_(settings.comp_radius), left_(settings.comp_side == SIDE_LEFT),
          c_(plane_point(settings.current_position, axes_))
    {
    }

    // The first move after compensation starts.
    InterpResult entry();
    // Any later move.
    InterpResult follow();

private:
    void find_corner();
    bool corner_is_concave() const;
    InterpResult join_corner();
    InterpResult line_to_line_corner(Point& corner) const;
    InterpResult arc_to_line_corner(Point& corner) const;
    void round_convex_corner();
    void push_move(Point dir, double dz, Point end);

    GCodeSettings& settings_;
    CompQueue& queue_;
    const int motion_;
    const Coords& target_;
    const int kind_;
    const PlaneAxes axes_;
    const double radius_;
    const bool left_;
    const Point c_; // the offset position the move starts from

    Point o_, p_;                  // programmed start and end
    double theta_ = 0, alpha_ = 0; // directions of the offset and of the move
    double beta_ = 0, gamma_ = 0;  // turn at the corner; side of the offset
};

// From the uncompensated point to the offset end.
InterpResult StraightComp::entry()
{
    const Point p = plane_point(target_, axes_);
    if (distance(c_, p) <= radius_)
        return make_result(RESULT_SEMANTIC,
                           "Length of cutter compensation entry move is not greater than the tool radius");
    if (motion_ != G_0 && motion_ != G_1)
        return make_internal(RESULT_INTERNAL, "Bug code not G0 or G1");
    const double alpha = direction(c_, p) + (left_ ? HALF_PI : -HALF_PI);
    queue_.set_endpoint(c_);
    settings_.comp_first_move = 0;
    push_move(unit(alpha), 0, p + radius_ * unit(alpha));
    return InterpResult();
}

InterpResult StraightComp::follow()
{
    o_ = plane_point(settings_.programmed_position, axes_);
    p_ = plane_point(target_, axes_);
    const double dz = target_[axes_.axis] - settings_.programmed_position[axes_.axis];
    if (p_ == o_) {
        // A move along the axis only: keep the offset point.
        push_move(Point{}, dz, c_);
        return InterpResult();
    }
    find_corner();
    const Point e = p_ + radius_ * unit(alpha_ + gamma_);
    InterpResult r = join_corner();
    if (!r.ok())
        return r;
    push_move(p_ - o_, dz, e);
    return InterpResult();
}

void StraightComp::find_corner()
{
    theta_ = direction(o_, c_);
    alpha_ = direction(o_, p_);
    if (left_) {
        if (theta_ < alpha_)
            theta_ += TWO_PI;
        beta_ = theta_ - alpha_ - HALF_PI;
        gamma_ = HALF_PI;
    } else {
        if (alpha_ < theta_)
            alpha_ += TWO_PI;
        beta_ = alpha_ - theta_ - HALF_PI;
        gamma_ = -HALF_PI;
    }
}

bool StraightComp::corner_is_concave() const
{
    const bool outside_front_arc =
        queue_.front_is_arc() && ((queue_.front().turn > 0 && !left_) || (queue_.front().turn < 0 && left_));
    return beta_ < -CORNER_TOLERANCE || beta_ > PI + CORNER_TOLERANCE ||
           (beta_ > PI - CORNER_TOLERANCE && outside_front_arc);
}

// Releases the queued moves with their end settled by the corner.
InterpResult StraightComp::join_corner()
{
    if (corner_is_concave()) {
        Point corner;
        InterpResult r = queue_.front_is_arc() ? arc_to_line_corner(corner) : line_to_line_corner(corner);
        if (!r.ok())
            return r;
        return queue_.move_endpoint_and_flush(corner);
    }
    if (beta_ > CORNER_TOLERANCE) {
        InterpResult r = queue_.move_endpoint_and_flush(c_);
        if (!r.ok())
            return r;
        round_convex_corner();
        return InterpResult();
    }
    queue_.flush();
    queue_.set_endpoint(c_);
    return InterpResult();
}

// Line to line: both offset lines end at their intersection.
InterpResult StraightComp::line_to_line_corner(Point& corner) const
{
    const double half_corner = (beta_ + PI) / 2;
    if (half_corner == 0)
        return make_result(RESULT_SEMANTIC, "Zero degree inside corner is invalid for cutter compensation");
    corner = c_ + (radius_ / std::tan(half_corner)) * unit(theta_ + gamma_);
    return InterpResult();
}

// Arc to line: where the offset line meets the queued offset arc.
InterpResult StraightComp::arc_to_line_corner(Point& corner) const
{
    const QueuedMove& arc = queue_.front();
    const Point k{arc.center1, arc.center2};
    const double r0 = distance(k, Point{arc.end1, arc.end2});
    const double tangent = alpha_ + (arc.turn > 0 ? HALF_PI : -HALF_PI);
    const double phi = direction(o_, k);
    const bool inside = tool_inside_arc(settings_.comp_side, arc.turn);
    const double programmed_radius = inside ? r0 + radius_ : r0 - radius_;
    const double d = programmed_radius * std::cos(tangent - phi);
    const double l = inside ? (d - radius_) / r0 : (d + radius_) / r0;
    if (!(std::fabs(l) <= 1))
        return make_result(RESULT_SEMANTIC,
                           "Arc to straight motion makes a corner the compensated tool can't fit in without gouging");
    const bool plus = (!inside && arc.turn > 0) || (inside && arc.turn <= 0);
    const double angle = tangent + PI + (plus ? std::acos(l) : -std::acos(l));
    corner = k + r0 * unit(angle);
    return InterpResult();
}

// Convex corner: round it about the programmed corner point, so the tool
// never comes closer than its radius to the contour.
void StraightComp::round_convex_corner()
{
    const Point mid = o_ + radius_ * unit(alpha_ + gamma_);
    QueuedMove link;
    if (kind_ == QueuedMove::FEED) {
        link = connecting_arc(settings_, o_, mid, left_);
    } else {
        // There is no circular rapid: go straight round the corner.
        link.kind = QueuedMove::TRAVERSE;
        link.end = settings_.current_position;
        set_plane_point(link.end, axes_, mid);
    }
    queue_.push(link);
    queue_.flush();
    queue_.set_endpoint(mid);
}

// Queues the move to the offset end; the tool is there once it is released.
void StraightComp::push_move(Point dir, double dz, Point end)
{
    QueuedMove m;
    m.kind = kind_;
    m.dx = dir.x;
    m.dy = dir.y;
    m.dz = dz;
    m.end = target_;
    set_plane_point(m.end, axes_, end);
    queue_.push(m);
    settings_.current_position = m.end;
    settings_.programmed_position = target_;
}

} // namespace

InterpResult GCodeInterpreter::comp_straight(int motion, const Coords& target)
{
    if (settings_.comp_side != SIDE_LEFT && settings_.comp_side != SIDE_RIGHT)
        return make_result(RESULT_SEMANTIC, "Compensation type not left and no right");
    CompQueue queue(comp_, settings_, *executor_);
    StraightComp move(settings_, queue, motion, target);
    if (settings_.comp_first_move)
        return move.entry();
    if (motion != G_0 && motion != G_1)
        return make_internal(RESULT_INTERNAL, "Bug code not G0 or G1");
    return move.follow();
}

} // namespace Interpreter
