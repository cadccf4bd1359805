#include "interpreter/executorview.h"

#include <cmath>
#include <cstdio>

#include "interpreter/messages.h"

namespace Interpreter {

void ExecutorView::set_feed_rate(double feed)
{
    const bool accepted = accept_feed_rate(feed);
    time_.set_feed_rate(feed, accepted);
    if (accepted)
        feed_speed_ = feed;
}

void ExecutorView::add_track_point(int kind, const Coords& p)
{
    if (limit_reached_)
        return;
    if (points_.size() >= max_points_) {
        limit_reached_ = true;
        if (logger_) {
            char buffer[MESSAGE_BUFFER_SIZE];
            snprintf(buffer, sizeof buffer, tr("Drawing stopped: the tool path reached its limit of %zu points"),
                     max_points_);
            logger_->log_message(LOG_ERROR, current_line_, buffer);
        }
        return;
    }
    ExecutorLog::add_track_point(kind, p);
    const bool rapid = kind == TRACK_TRAVERSE;
    if (!points_.empty() && points_.back().rapid != rapid)
        kind_changes_.push_back(points_.size());
    points_.push_back(TrackPoint(rapid, current_line_, static_cast<int32_t>(rapid ? traverse_speed_ : feed_speed_),
                                 static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)));
}

void ExecutorView::arc_feed(const GCodeSettings& settings, const double& first_end, const double& second_end,
                            const double& first_axis, const double& second_axis, int rotation,
                            const double& axis_end_point, const double&, const double&, const double&)
{
    const PlaneAxes axes = plane_axes(settings.plane);
    const double s1 = last_point_[axes.first];
    const double s2 = last_point_[axes.second];
    const double sa = last_point_[axes.axis];

    const double radius = std::hypot(s1 - first_axis, s2 - second_axis);
    const double start_angle = std::atan2(s2 - second_axis, s1 - first_axis);
    const double sweep = arc_sweep(start_angle, std::atan2(second_end - second_axis, first_end - first_axis), rotation);
    const double turn = 2 * M_PI;
    // The length of arc_length, from the same radius and sweep.
    if (timing_enabled_)
        time_.add_feed(std::hypot(radius * sweep, axis_end_point - sa));

    // The radius goes from the start's to the end's (they differ by the
    // rounding of the program's numbers), and the last point is the
    // programmed end itself: the next move, above all a full circle whose
    // start must equal its end, starts where the program says.
    const double end_radius = std::hypot(first_end - first_axis, second_end - second_axis);
    const int segments = static_cast<int>(std::floor(std::fabs(sweep) * SEGMENTS_PER_TURN / turn)) + 1;
    // The direction of each point turns by one step from the one before (a
    // rotation instead of a sine and a cosine a point); every so many points
    // it is taken anew from its angle, so rounding cannot pile up over many
    // turns.
    constexpr int EXACT_EVERY = 256;
    const double step = sweep / segments;
    const double step_cos = std::cos(step), step_sin = std::sin(step);
    double dir_cos = std::cos(start_angle), dir_sin = std::sin(start_angle);
    for (int i = 1; i < segments && !limit_reached_; ++i) {
        // An arc of many turns is long work inside one line.
        if (i % 4096 == 0 && ExecutorLogWnd::is_cancelled())
            return;
        if (i % EXACT_EVERY == 0) {
            const double angle = start_angle + i * step;
            dir_cos = std::cos(angle);
            dir_sin = std::sin(angle);
        } else {
            const double turned_cos = dir_cos * step_cos - dir_sin * step_sin;
            dir_sin = dir_cos * step_sin + dir_sin * step_cos;
            dir_cos = turned_cos;
        }
        const double r = radius + i * (end_radius - radius) / segments;
        const double first = first_axis + r * dir_cos;
        const double second = second_axis + r * dir_sin;
        const double axis = sa + i * (axis_end_point - sa) / segments;
        add_track_point(TRACK_ARC, plane_to_xyz(settings.plane, first, second, axis));
    }
    add_track_point(TRACK_ARC, plane_to_xyz(settings.plane, first_end, second_end, axis_end_point));
}

} // namespace Interpreter
