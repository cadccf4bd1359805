#include "executorview.h"

#include <cmath>
#include <cstdio>

#include "messages.h"

namespace Interpreter {

void ExecutorView::set_feed_rate(double feed) {
    const bool accepted = accept_feed_rate(feed);
    time_.set_feed_rate(feed, accepted);
    if (accepted)
        feed_speed_ = feed;
}

void ExecutorView::add_track_point(int kind, const Coords& p) {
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
    TrackPoint t;
    t.rapid = kind == TRACK_TRAVERSE;
    t.line = current_line_;
    t.speed = static_cast<int32_t>(kind == TRACK_TRAVERSE ? traverse_speed_ : feed_speed_);
    t.x = static_cast<float>(p.x);
    t.y = static_cast<float>(p.y);
    t.z = static_cast<float>(p.z);
    if (!points_.empty() && points_.back().rapid != t.rapid)
        kind_changes_.push_back(points_.size());
    points_.push_back(t);
}

void ExecutorView::arc_feed(const GCodeSettings& settings, const double& first_end, const double& second_end,
                            const double& first_axis, const double& second_axis, int rotation,
                            const double& axis_end_point, const double&, const double&, const double&) {
    const PlaneAxes axes = plane_axes(settings.plane);
    const double s1 = last_point_[axes.first];
    const double s2 = last_point_[axes.second];
    const double sa = last_point_[axes.axis];

    time_.add_feed(arc_length(settings, last_point_, first_end, second_end, first_axis, second_axis, rotation,
                              axis_end_point));

    const double radius = std::hypot(s1 - first_axis, s2 - second_axis);
    const double start_angle = std::atan2(s2 - second_axis, s1 - first_axis);
    const double sweep =
        arc_sweep(start_angle, std::atan2(second_end - second_axis, first_end - first_axis), rotation);
    const double turn = 2 * M_PI;

    // The radius goes from the start's to the end's (they differ by the
    // rounding of the program's numbers), and the last point is the
    // programmed end itself: the next move, above all a full circle whose
    // start must equal its end, starts where the program says.
    const double end_radius = std::hypot(first_end - first_axis, second_end - second_axis);
    const int segments = static_cast<int>(std::floor(std::fabs(sweep) * SEGMENTS_PER_TURN / turn)) + 1;
    for (int i = 1; i < segments && !limit_reached_; ++i) {
        // An arc of many turns is long work inside one line.
        if (i % 4096 == 0 && ExecutorLogWnd::is_cancelled())
            return;
        const double angle = start_angle + i * sweep / segments;
        const double r = radius + i * (end_radius - radius) / segments;
        const double first = first_axis + r * std::cos(angle);
        const double second = second_axis + r * std::sin(angle);
        const double axis = sa + i * (axis_end_point - sa) / segments;
        add_track_point(TRACK_ARC, plane_to_xyz(settings.plane, first, second, axis));
    }
    add_track_point(TRACK_ARC, plane_to_xyz(settings.plane, first_end, second_end, axis_end_point));
}

} // namespace Interpreter
