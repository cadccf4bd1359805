// The machining-time estimate of a run: how long its moves and dwells take on
// a machine that reaches every programmed speed at once. Feed moves run at
// their programmed feed (units per minute, per spindle revolution, or in
// inverse time), arcs by their length, rapids at the rapid speed.
#pragma once

#include <string>

namespace Interpreter {

class MachiningTime {
public:
    static constexpr double DEFAULT_RAPID_SPEED = 5000; // mm/min
    enum FeedMode { UNITS_PER_MINUTE = 0, UNITS_PER_REVOLUTION = 1, INVERSE_TIME = 2 };

    // Rapid speed in mm/min; a speed of 0 or less is ignored.
    void set_rapid_speed(double mm_per_minute);
    double rapid_speed() const { return rapid_speed_; }
    // The programmed F word, in the program's units. A feed per minute that
    // was refused (reported as an error) times no move: the moves that
    // follow are left out of the total until the next feed. (The range
    // that is checked is one of units per minute; the other modes time
    // what the program says.)
    void set_feed_rate(double feed, bool accepted = true)
    {
        feed_ = feed;
        feed_refused_ = !accepted;
    }
    void set_spindle_speed(double rpm) { spindle_ = rpm; }
    // The feed mode and whether F is in millimetres (else inches).
    void set_feed_units(int feed_mode, bool metric)
    {
        feed_mode_ = feed_mode;
        metric_ = metric;
    }

    // A rapid of the given length in mm.
    void add_traverse(double length);
    // One feed move (a straight line or a whole arc) of the given length in
    // mm. In inverse time the move takes 1/F minutes whatever its length.
    void add_feed(double length);
    void add_dwell(double seconds);

    double seconds() const { return seconds_; }

private:
    double rapid_speed_ = DEFAULT_RAPID_SPEED;
    double feed_ = 0;
    bool feed_refused_ = false;
    double spindle_ = 0;
    int feed_mode_ = UNITS_PER_MINUTE;
    bool metric_ = true;
    double seconds_ = 0;
};

// The longest time shown in hours, minutes and seconds: 9999 h.
constexpr double MAX_SHOWN_SECONDS = 9999.0 * 3600.0;
// "H:MM:SS", rounded to the nearest second; a longer time than 9999 h is
// "more than 9999 h".
std::string format_duration(double seconds);

} // namespace Interpreter
