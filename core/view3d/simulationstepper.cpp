/*
 * Walks a path one record per call. Segments that fit inside the current 50 ms step accumulate
 * without a report. The segment that completes a step is cut at the exact distance and reported.
 * position_ then stays partway along that segment, with next_ unchanged, so the next call measures
 * only the remainder. A change of the effective speed between records reports the whole segment at
 * once and counts a fixed length for it.
 */
#include "view3d/simulationstepper.h"

#include <algorithm>
#include <cmath>

#include "view3d/pathposition.h"

using Interpreter::TrackPath;
using Interpreter::TrackPoint;

SimulationStepper::SimulationStepper(const TrackPath& path, int64_t start_index, int speed_factor) : count_(path.size())
{
    set_speed_factor(speed_factor);
    if (path.empty())
        return;
    size_t start = 0;
    // An index outside the path falls back to point 0 with a travelled length of 0.
    if (start_index >= 0 && size_t(start_index) < path.size())
        start = size_t(start_index);
    position_ = path[start];
    next_ = start + 1;
    travelled_ = path_length_to(path, int64_t(start));
    previous_speed_ = step_speed(position_);
}

void SimulationStepper::set_speed_factor(int factor)
{
    speed_factor_ = std::clamp(factor, MIN_SPEED_FACTOR, MAX_SPEED_FACTOR);
}

int SimulationStepper::step_speed(const TrackPoint& record) const
{
    // A record without a speed would never finish its step.
    return speed_factor_ * std::max(record.speed, 1);
}

std::optional<SimulationProgress> SimulationStepper::advance(const TrackPath& path)
{
    // If the path shrank below next_, count_ shrinks with it so finished() turns true.
    if (next_ >= path.size())
        count_ = std::min(count_, path.size());
    if (finished())
        return std::nullopt;

    const TrackPoint& record = path[next_];
    last_read_ = record;
    const int speed = step_speed(record);
    // The first record is not tested against the speed taken in the constructor, so a start never
    // jumps a segment.
    const bool first = first_step_;
    first_step_ = false;

    // The speed includes the factor, so a call to set_speed_factor also counts as a change here.
    if (!first && speed != previous_speed_) {
        // At a change of speed the whole segment is passed in one step.
        travelled_ += SPEED_CHANGE_LENGTH;
        position_ = record;
        within_step_ = 0;
        SimulationProgress progress{int(next_) - 1, int(std::floor(travelled_)), position_};
        ++next_;
        previous_speed_ = speed;
        return progress;
    }
    previous_speed_ = speed;

    const float g = float(track_distance(position_, record));
    // A speed of 600 with factor 1 gives 600 / 60 × 0.05 = 0.5 model units per step.
    const double step = (speed / 60.0) * (STEP_MS / 1000.0);
    if (within_step_ + g < step) {
        travelled_ += g;
        within_step_ += g;
        position_ = record;
        ++next_;
        return std::nullopt;
    }

    const double rest = step - within_step_;
    // With 0.5 to go on a segment of 2, t = 0.25. The next call sees the same record and only 1.5
    // left.
    const double t = g > 0 ? rest / g : 1.0;
    position_.x = float(position_.x + (double(record.x) - position_.x) * t);
    position_.y = float(position_.y + (double(record.y) - position_.y) * t);
    position_.z = float(position_.z + (double(record.z) - position_.z) * t);
    position_.rapid = record.rapid;
    position_.line = record.line;
    travelled_ += rest;
    within_step_ = 0;
    // The next step continues from here on the same segment.
    return SimulationProgress{int(next_) - 1, int(std::floor(travelled_)), position_};
}

SimulationProgress SimulationStepper::final_progress() const
{
    return SimulationProgress{-1, -1, last_read_ ? *last_read_ : position_};
}
