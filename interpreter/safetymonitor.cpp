/*
 * Wraps an executor and checks each motion and M code before passing it on. It reports feed moves
 * with the spindle off, tool changes and program ends with the spindle running, rapids below the
 * safe height in work Z, and moves past the per-axis travel limits. last_ follows the end of every
 * move, so each check knows where the next move starts. Travel excesses are gathered per axis and
 * side into stretches, each reported once when a move comes back inside or when finish runs.
 * SafetyRun swaps the caller's executor pointer for a monitor while it lives and puts the original
 * back on destruction.
 */
#include "interpreter/internal/safetymonitor.h"

#include <cmath>
#include <string>

#include "interpreter/machinecodes.h"
#include "interpreter/messages.h"
#include "interpreter/tracenumber.h"

namespace Interpreter {

namespace {

// Tolerance for equal positions and for limits, so rounding noise neither raises nor hides a
// report.
constexpr double EPSILON = 1e-6;
const char AXIS_LETTERS[] = "XYZ";

// Every coordinate quoted in a message has three decimals.
std::string mm(double v)
{
    return fixed_number(v, 3);
}

// The direction of (x, y) as a number from 0 to 4 that grows with the
// angle, with the quarter points at 0, 1, 2 and 3: cheaper than the angle.
double pseudo_angle(double x, double y)
{
    // Example: (1,1) gives sum 2 with both coordinates non-negative, so 0.5, the 45 degree point.
    // (-1,0) gives 1 - (-1)/1 = 2, and (0,-1) gives 3.
    const double sum = std::abs(x) + std::abs(y);
    if (sum == 0)
        return 0;
    if (y >= 0)
        return x >= 0 ? y / sum : 1 - x / sum;
    return x < 0 ? 2 - y / sum : 3 + x / sum;
}

// The box in its plane of an arc's points after its start: its end and
// every quarter point (0, 90, 180, 270 degrees) that the sweep passes.
void arc_box(double s1, double s2, double e1, double e2, double c1, double c2, double r, int rotation, double low[2],
             double high[2])
{
    low[0] = high[0] = e1;
    low[1] = high[1] = e2;
    const bool ccw = rotation > 0;
    const double from = pseudo_angle(s1 - c1, s2 - c2), to = pseudo_angle(e1 - c1, e2 - c2);
    // The sweep as it runs, in quarters: an end on the start is a whole turn.
    double sweep = ccw ? to - from : from - to;
    // Example: counterclockwise from 3.5 to 0.5 gives -3, plus 4 is one quarter. An end equal to
    // the start gives 0, so 4.
    if (sweep <= 0)
        sweep += 4;
    // A rotation beyond ±1 asks for extra full turns, which pass every quarter point.
    const bool whole_turns = std::abs(rotation) > 1;
    // The quarter points in pseudo-angle order 0 to 3: +first, +second, -first and -second at
    // radius r from the centre.
    const double ends[4][2] = {{c1 + r, c2}, {c1, c2 + r}, {c1 - r, c2}, {c1, c2 - r}};
    for (int k = 0; k < 4; ++k) {
        // How far quarter point k lies along the sweep from the start, measured in the sweep's
        // direction. A point beyond the sweep is left out unless whole turns are made.
        double from_start = ccw ? k - from : from - k;
        if (from_start < 0)
            from_start += 4;
        if (!whole_turns && from_start > sweep)
            continue;
        low[0] = std::fmin(low[0], ends[k][0]), high[0] = std::fmax(high[0], ends[k][0]);
        low[1] = std::fmin(low[1], ends[k][1]), high[1] = std::fmax(high[1], ends[k][1]);
    }
}

} // namespace

// An unset limit becomes infinite, so only an axis with a given bound can be exceeded.
// check_travel_ becomes true only when the travel level is not Off and at least one bound is set.
SafetyMonitor::SafetyMonitor(IExecutor& inner, ILogger* logger, const GCodeSettings& settings,
                             const SafetyOptions& options)
    : inner_(inner), logger_(logger), settings_(settings), options_(options), last_(settings.current_position)
{
    for (int axis = 0; axis < 3; ++axis) {
        low_limit_[axis] = options_.travel_min[axis].value_or(-HUGE_VAL);
        high_limit_[axis] = options_.travel_max[axis].value_or(HUGE_VAL);
        if (options_.travel != CheckLevel::Off)
            check_travel_ = check_travel_ || options_.travel_min[axis] || options_.travel_max[axis];
    }
}

// Errors are always logged. Warnings count against the monitor's own cap, and only the first
// warning over the cap logs a single note.
void SafetyMonitor::report(CheckLevel level, int line, const char* code, const char* text)
{
    if (!logger_ || level == CheckLevel::Off)
        return;
    if (level == CheckLevel::Error) {
        logger_->log_coded_message(LOG_ERROR, line, code, text);
        return;
    }
    // As with the interpreter's own warnings, a flood would bury the rest.
    if (++warnings_ > MAX_WARNINGS) {
        if (warnings_ == MAX_WARNINGS + 1) {
            char note[MESSAGE_BUFFER_SIZE];
            snprintf(note, sizeof note, tr("More than %d safety warnings: further ones are not shown"), MAX_WARNINGS);
            logger_->log_message(LOG_INFO, -1, note);
        }
        return;
    }
    logger_->log_coded_message(LOG_WARNING, line, code, text);
}

// Lets a caller skip building a message text that report would drop: false for Off and for
// warnings past the cap.
bool SafetyMonitor::heard(CheckLevel level) const
{
    return level == CheckLevel::Error || (level == CheckLevel::Warning && warnings_ <= MAX_WARNINGS);
}

// Machine Z becomes work Z by subtracting the coordinate system offset, the axis offset and the
// tool length offset. The safe height is compared in work Z.
double SafetyMonitor::work_z(double machine_z) const
{
    return machine_z - settings_.coord_system_offsets.z - settings_.axis_offsets.z - settings_.tool_length_offset;
}

void SafetyMonitor::set_line_number(int line)
{
    line_ = line;
    inner_.set_line_number(line);
}

void SafetyMonitor::run_mcode(int m)
{
    // Starting the spindle re-arms the single feed-with-spindle-off warning.
    if (starts_spindle(m)) {
        spindle_on_ = true;
        spindle_off_reported_ = false;
    } else if (m == M_SPINDLE_STOP) {
        spindle_on_ = false;
    }
    inner_.run_mcode(m);
}

void SafetyMonitor::set_tool_change(int tool)
{
    if (spindle_on_)
        report(options_.spindle, line_, "tool-change-spindle-on",
               tr("Tool change with the spindle on (no M5 before M6)"));
    inner_.set_tool_change(tool);
}

void SafetyMonitor::check_feed()
{
    // One report per stretch with the spindle off: the flag stays set until an M code starts the
    // spindle.
    if (spindle_on_ || spindle_off_reported_)
        return;
    spindle_off_reported_ = true;
    report(options_.spindle, line_, "feed-spindle-off", tr("Feed move with the spindle off (no M3 or M4 before it)"));
}

void SafetyMonitor::straight_feed(const Coords& target)
{
    check_feed();
    // A plunge cuts a hole: a rapid may come back down into it later (a
    // peck drilling cycle's return above the last depth).
    if (same_place(target) && target.z < last_.z) {
        // A new hole is recorded when none is known or the plunge is at another XY. Otherwise only
        // its bottom deepens.
        if (!hole_.valid || !(std::abs(hole_.x - target.x) <= EPSILON && std::abs(hole_.y - target.y) <= EPSILON))
            hole_ = {true, target.x, target.y, target.z};
        hole_.bottom = std::fmin(hole_.bottom, target.z);
    }
    check_straight(target);
    inner_.straight_feed(target);
}

void SafetyMonitor::straight_traverce(const Coords& target)
{
    if (options_.rapid_below_safe_height != CheckLevel::Off) {
        // Both ends are taken in work Z, and the lower one is compared with the safe height.
        const double from = work_z(last_.z), to = work_z(target.z);
        const double lowest = std::fmin(from, to);
        const bool sideways = !same_place(target);
        // Down into a hole already cut here is no danger.
        const bool into_hole = hole_.valid && std::abs(hole_.x - target.x) <= EPSILON &&
                               std::abs(hole_.y - target.y) <= EPSILON && target.z >= hole_.bottom - EPSILON;
        const bool descends = to < from - EPSILON && !into_hole;
        // A pure rise is not reported, and neither is a descent into the recorded hole no deeper
        // than its bottom. Example: with safe height 5, a rapid from Z10 to Z2 at the same XY
        // outside a hole descends, so it reports Z2.000 < 5.000.
        if (lowest < options_.safe_height - EPSILON && (sideways || descends) &&
            heard(options_.rapid_below_safe_height)) {
            const std::string text = std::string(tr("Rapid move below the safe height")) + " (Z" + mm(lowest) + " < " +
                                     mm(options_.safe_height) + ")";
            report(options_.rapid_below_safe_height, line_, "rapid-below-safe-height", text.c_str());
        }
    }
    check_straight(target);
    inner_.straight_traverce(target);
}

void SafetyMonitor::arc_feed(const GCodeSettings& settings, const double& first_end, const double& second_end,
                             const double& first_axis, const double& second_axis, int rotation,
                             const double& axis_end_point, const double& a, const double& b, const double& c)
{
    check_feed();
    const PlaneAxes axes = plane_axes(settings.plane);
    // The end starts from last_, then takes the plane's two coordinates, the axis coordinate and
    // the rotary words.
    Coords end = last_;
    end[axes.first] = first_end;
    end[axes.second] = second_end;
    end[axes.axis] = axis_end_point;
    end.a = a, end.b = b, end.c = c;
    if (check_travel_) {
        // The end, the axis's coordinate included, and in the plane what
        // the arc passes on its way.
        double low[3] = {end.x, end.y, end.z}, high[3] = {end.x, end.y, end.z};
        const double d1 = last_[axes.first] - first_axis, d2 = last_[axes.second] - second_axis;
        // The radius is the distance from the start to the centre, and the quarter points are
        // placed on that circle.
        const double r = std::sqrt(d1 * d1 + d2 * d2);
        double circle_low[3] = {end.x, end.y, end.z}, circle_high[3] = {end.x, end.y, end.z};
        // The box of the whole circle in the plane; along the axis it keeps the end's coordinate,
        // since the start was checked as the previous end.
        circle_low[axes.first] = first_axis - r, circle_high[axes.first] = first_axis + r;
        circle_low[axes.second] = second_axis - r, circle_high[axes.second] = second_axis + r;
        // Most arcs lie inside the travel with their whole circle: then the
        // end alone tells, without the angles of the exact box.
        if (!within_travel(circle_low, circle_high)) {
            double plane_low[2], plane_high[2];
            arc_box(last_[axes.first], last_[axes.second], first_end, second_end, first_axis, second_axis, r, rotation,
                    plane_low, plane_high);
            low[axes.first] = plane_low[0], high[axes.first] = plane_high[0];
            low[axes.second] = plane_low[1], high[axes.second] = plane_high[1];
        }
        check_travel(low, high);
    }
    // last_ is updated even when travel is not checked, because the spindle and rapid checks rely
    // on it.
    last_ = end;
    inner_.arc_feed(settings, first_end, second_end, first_axis, second_axis, rotation, axis_end_point, a, b, c);
}

bool SafetyMonitor::same_place(const Coords& target) const
{
    return std::abs(target.x - last_.x) <= EPSILON && std::abs(target.y - last_.y) <= EPSILON;
}

void SafetyMonitor::check_straight(const Coords& target)
{
    // A straight move is farthest at an end, and its start was the end of
    // the move before.
    if (check_travel_) {
        const double end[3] = {target.x, target.y, target.z};
        check_travel(end, end);
    }
    last_ = target;
}

bool SafetyMonitor::within_travel(const double low[3], const double high[3]) const
{
    for (int axis = 0; axis < 3; ++axis)
        if (low[axis] < low_limit_[axis] - EPSILON || high[axis] > high_limit_[axis] + EPSILON)
            return false;
    return true;
}

void SafetyMonitor::check_travel(const double low[3], const double high[3])
{
    for (int axis = 0; axis < 3; ++axis) {
        for (int above = 0; above < 2; ++above) {
            const double reached = above ? high[axis] : low[axis];
            const bool beyond = above ? reached > high_limit_[axis] + EPSILON : reached < low_limit_[axis] - EPSILON;
            Excess& e = excess_[axis][above];
            if (!beyond) {
                if (e.open)
                    close_excess(axis, above);
                continue;
            }
            if (!e.open) {
                e.open = true;
                e.first_line = line_;
                e.worst = reached;
            }
            e.last_line = line_;
            e.worst = above ? std::fmax(e.worst, reached) : std::fmin(e.worst, reached);
        }
    }
}

// One message for the whole stretch, at its first line: the axis, the
// farthest point reached, the limit and by how much it was passed.
void SafetyMonitor::close_excess(int axis, bool above)
{
    Excess& e = excess_[axis][above];
    if (!e.open)
        return;
    e.open = false;
    const double limit = above ? high_limit_[axis] : low_limit_[axis];
    std::string text = tr("Move beyond the machine's travel");
    // A stretch over several lines names its last line. A single line keeps the plain text.
    if (e.last_line != e.first_line) {
        char lines[MESSAGE_BUFFER_SIZE];
        snprintf(lines, sizeof lines, tr("Moves beyond the machine's travel up to line %d"), e.last_line);
        text = lines;
    }
    text += std::string(" (") + AXIS_LETTERS[axis] + mm(e.worst) + (above ? " > " : " < ") + mm(limit) + ", " +
            mm(std::abs(e.worst - limit)) + " " + tr("over") + ")";
    report(options_.travel, e.first_line, "beyond-travel", text.c_str());
}

// Reports stretches still open, such as when the last moves of a program stay beyond the travel.
void SafetyMonitor::finish()
{
    for (int axis = 0; axis < 3; ++axis)
        for (int above = 0; above < 2; ++above)
            close_excess(axis, above != 0);
}

void SafetyMonitor::set_end_programm()
{
    // Open excesses are closed first, so their messages come before the end checks.
    finish();
    if (spindle_on_)
        report(options_.program_end, line_, "end-spindle-on",
               tr("Program ends with the spindle on (no M5 before the end)"));
    const double z = work_z(last_.z);
    if (z < options_.safe_height - EPSILON) {
        const std::string text = std::string(tr("Program ends below the safe height")) + " (Z" + mm(z) + " < " +
                                 mm(options_.safe_height) + ")";
        report(options_.program_end, line_, "end-below-safe-height", text.c_str());
    }
    inner_.set_end_programm();
}

SafetyRun::SafetyRun(IExecutor*& executor, ILogger* logger, const GCodeSettings& settings, const SafetyOptions& options)
    : executor_(executor), given_(executor)
{
    // With no check enabled or no executor, the caller's pointer is left as given and no monitor
    // is made.
    if (!options.any() || !executor)
        return;
    monitor_ = new SafetyMonitor(*executor, logger, settings, options);
    executor_ = monitor_;
}

SafetyRun::~SafetyRun()
{
    // The caller's pointer is restored before the delete, so it is not left pointing at the freed
    // monitor.
    executor_ = given_;
    delete monitor_;
}

void SafetyRun::finish()
{
    if (monitor_)
        monitor_->finish();
}

} // namespace Interpreter
