/*
 * Records what a run's moves would do instead of driving a machine. Each move widens a six-axis
 * bounding box and adds its XYZ distance to the rapid or cutting length. When timing is on, the
 * move also feeds the machining-time estimate, and a text line is written while logging is on.
 * ExecutorLogWnd feeds the time estimate from last_point_ before add_track_point replaces it, so
 * those two steps must stay in that order. The free functions turn plane coordinates back into XYZ
 * and measure arcs.
 */
#include "interpreter/executorlog.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "interpreter/messages.h"

namespace Interpreter {

Coords plane_to_xyz(int plane, double first, double second, double axis)
{
    const PlaneAxes p = plane_axes(plane);
    Coords c;
    c[p.first] = first;
    c[p.second] = second;
    c[p.axis] = axis;
    return c;
}

double arc_sweep(double start_angle, double end_angle, int rotation)
{
    double sweep = end_angle - start_angle;
    // A sweep within 1e-13 of zero counts as zero, so an arc ending at its start turns a full
    // circle: start 0, end 0 and rotation 1 give 2π.
    if (std::fabs(sweep) < 1e-13)
        sweep = 0;
    // Every turn after the first is a whole circle more, whatever the
    // direction of the first part.
    const double turn = 2 * M_PI;
    // Rotation 0 is treated as one clockwise turn. Start 0 and end π/2 give -3π/2 for rotation -1,
    // π/2 for rotation 1 and 5π/2 for rotation 2.
    const int turns = rotation == 0 ? 1 : std::abs(rotation);
    if (rotation <= 0) {
        if (sweep >= 0)
            sweep -= turn;
        sweep -= (turns - 1) * turn;
    } else {
        if (sweep <= 0)
            sweep += turn;
        sweep += (turns - 1) * turn;
    }
    return sweep;
}

double arc_length(const GCodeSettings& settings, const Coords& start, double first_end, double second_end,
                  double first_axis, double second_axis, int rotation, double axis_end_point)
{
    const PlaneAxes axes = plane_axes(settings.plane);
    const double s1 = start[axes.first], s2 = start[axes.second];
    const double radius = std::hypot(s1 - first_axis, s2 - second_axis);
    const double sweep = arc_sweep(std::atan2(s2 - second_axis, s1 - first_axis),
                                   std::atan2(second_end - second_axis, first_end - first_axis), rotation);
    // The plane part is the radius times the sweep, combined with the axis travel: radius 10 over
    // a quarter turn with no axis change gives about 15.708.
    return std::hypot(radius * sweep, axis_end_point - start[axes.axis]);
}

void ExecutorLog::add_track_point(int kind, const Coords& p)
{
    // The first point fixes both corners, and later points widen them on all six coordinates.
    if (box_empty_) {
        box_min_ = p;
        box_max_ = p;
        box_empty_ = false;
    } else {
        for (int i = 0; i < 6; ++i) {
            if (p[i] < box_min_[i])
                box_min_[i] = p[i];
            if (p[i] > box_max_[i])
                box_max_[i] = p[i];
        }
    }
    // The first point's length is measured from whatever last_point_ held before it. Arcs count as
    // cutting, like feeds.
    const double d = distance(last_point_, p);
    store_last_point(p);
    if (kind == TRACK_TRAVERSE)
        rapid_length_ += d;
    else
        cutting_length_ += d;
}

double ExecutorLog::distance(const Coords& from, const Coords& to)
{
    // Only X, Y and Z are measured, so the other three coordinates add nothing.
    const double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void ExecutorLog::log_move(const char* text, const Coords& p)
{
    if (!logs_text())
        return;
    char buffer[MESSAGE_BUFFER_SIZE];
    snprintf(buffer, sizeof buffer, "%s[%f %f %f]", text, p.x, p.y, p.z);
    log_text(buffer);
}

void ExecutorLog::log_text(const char* text)
{
    if (!logs_text())
        return;
    ++output_count_;
    if (output_count_ == MAX_OUTPUTS)
        logger_->log_message(LOG_NOTICE, -1, tr("More then 100 outputs"));
    else
        logger_->log_message(LOG_INFO, current_line_, text);
}

namespace {
std::string with_number(const char* text, double value)
{
    char buffer[64];
    // The %f format gives six decimals, so 1.5 becomes 1.500000.
    snprintf(buffer, sizeof buffer, "%f", value);
    return std::string(text) + buffer;
}
} // namespace

void ExecutorLogWnd::set_feed_rate(double feed)
{
    if (logs_text())
        log_text(with_number("set_feed_rate ", feed).c_str());
    time_.set_feed_rate(feed, accept_feed_rate(feed));
}

bool ExecutorLogWnd::accept_feed_rate(double feed)
{
    // A feed of exactly 1.0 is rejected and 10000 is accepted. The error is logged whenever a
    // logger is set, even with logging off, under line -1 with the current line in the text.
    if (feed > 1.0 && feed <= 10000)
        return true;
    if (logger_) {
        char buffer[MESSAGE_BUFFER_SIZE];
        snprintf(buffer, sizeof buffer, tr("Line %d: Error feedrate value %g"), current_line_, feed);
        logger_->log_message(LOG_ERROR, -1, buffer);
    }
    return false;
}

void ExecutorLogWnd::set_spindle_speed(double speed)
{
    time_.set_spindle_speed(speed);
    if (logs_text())
        log_text(with_number("set_spindle_speed ", speed).c_str());
}

void ExecutorLogWnd::set_css_spindle_mode(const double& d_word, const double&)
{
    // The S word is not used.
    if (logs_text())
        log_text(with_number("set_css_spindle_mode Diam", d_word).c_str());
}

void ExecutorLogWnd::set_regular_spindlemode()
{
    log_text("set_regular_spindlemode");
}

void ExecutorLogWnd::set_tool_change(int tool)
{
    if (logs_text())
        log_text(("set_tool_change " + std::to_string(tool)).c_str());
}

void ExecutorLogWnd::straight_feed(const Coords& target)
{
    if (timing_enabled_)
        time_.add_feed(distance(last_point_, target));
    log_move("straight_feed ", target);
    add_track_point(TRACK_FEED, target);
}

void ExecutorLogWnd::straight_traverce(const Coords& target)
{
    if (timing_enabled_)
        time_.add_traverse(distance(last_point_, target));
    log_move("straight_traverce", target);
    add_track_point(TRACK_TRAVERSE, target);
}

void ExecutorLogWnd::arc_feed(const GCodeSettings& settings, const double& first_end, const double& second_end,
                              const double& first_axis, const double& second_axis, int rotation,
                              const double& axis_end_point, const double&, const double&, const double&)
{
    if (timing_enabled_)
        time_.add_feed(arc_length(settings, last_point_, first_end, second_end, first_axis, second_axis, rotation,
                                  axis_end_point));
    const Coords end = plane_to_xyz(settings.plane, first_end, second_end, axis_end_point);
    log_move("arc_feed", end);
    add_track_point(TRACK_ARC, end);
}

void ExecutorLogWnd::run_mcode(int m)
{
    if (logs_text())
        log_text(("run_mcode " + std::to_string(m)).c_str());
}

void ExecutorLogWnd::set_end_programm()
{
    log_text("set_end_programm");
}

void ExecutorLogWnd::set_dwell(int milliseconds)
{
    // Milliseconds become seconds, so 1500 adds 1.5 s.
    time_.add_dwell(milliseconds / 1000.0);
    log_text("set_dwell");
}

void ExecutorLogWnd::process_probe(const Coords& target)
{
    // A probe adds no track point and leaves last_point_, the box and the lengths unchanged.
    log_move("process_probe ", target);
}

} // namespace Interpreter
