/*
 * Adds up estimated seconds as moves and dwells are reported. The feed, mode, units and spindle
 * speed must be set before the feed moves they govern.
 */
#include "interpreter/machiningtime.h"

#include <cmath>
#include <cstdio>

#include "interpreter/messages.h"

namespace Interpreter {

namespace {
constexpr double MM_PER_INCH = 25.4;
}

void MachiningTime::set_rapid_speed(double mm_per_minute)
{
    if (mm_per_minute > 0)
        rapid_speed_ = mm_per_minute;
}

void MachiningTime::add_traverse(double length)
{
    seconds_ += 60.0 * length / rapid_speed_;
}

void MachiningTime::add_feed(double length)
{
    // A zero, negative or NaN feed adds nothing, nor does a refused per-minute feed.
    if (!(feed_ > 0) || (feed_refused_ && feed_mode_ == UNITS_PER_MINUTE))
        return;
    const double scale = metric_ ? 1.0 : MM_PER_INCH;
    double minutes = 0;
    switch (feed_mode_) {
    case INVERSE_TIME:
        minutes = 1.0 / feed_;
        break;
    case UNITS_PER_REVOLUTION:
        // With no spindle speed, a per-revolution move adds no time.
        if (spindle_ > 0)
            minutes = length / (feed_ * scale * spindle_);
        break;
    default:
        // Per minute in inches: F10 over a 254 mm move gives 254 / (10 × 25.4) = 1 minute.
        minutes = length / (feed_ * scale);
        break;
    }
    seconds_ += 60.0 * minutes;
}

void MachiningTime::add_dwell(double seconds)
{
    if (seconds > 0)
        seconds_ += seconds;
}

std::string format_duration(double seconds)
{
    if (seconds > MAX_SHOWN_SECONDS)
        return tr("more than 9999 h");
    // A NaN time falls through to 0:00:00. 3725 s reads 1:02:05.
    const long long total = seconds > 0 && std::isfinite(seconds) ? std::llround(seconds) : 0;
    char buffer[48];
    snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return buffer;
}

} // namespace Interpreter
