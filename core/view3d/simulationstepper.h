// The arithmetic of the cutting simulation: walks a tool path in steps of
// 50 ms of machine time, scaled by a speed factor. It holds no thread, lock
// or timer: the simulation job calls advance() once per path record under
// the worker's lock and, whenever advance() returns a progress, sleeps
// STEP_MS and reports it. Pausing is simply not calling advance(); the
// stepper keeps its position.
//
//   SimulationStepper stepper(path, canvas_simulated_index, speed);  // locked
//   while (!stepper.finished() && !stop_requested) {
//       std::optional<SimulationProgress> p;
//       { lock; p = stepper.advance(path); }
//       if (p) { sleep(STEP_MS); post(*p); }
//   }
//   post(stepper.final_progress()); post(finished);
#pragma once

#include <cstdint>
#include <optional>

#include "interpreter/trackpath.h"

// One visible step: what the page's SetSimulationPosition receives.
struct SimulationProgress {
    int index = -1;                // segment being cut (from point index to index + 1); -1 at the end
    int length = -1;               // travelled millimetres, whole; -1 at the end
    Interpreter::TrackPoint point; // tool position; rapid flag and line of the segment's end
};

class SimulationStepper {
public:
    static constexpr int STEP_MS = 50;
    static constexpr int MIN_SPEED_FACTOR = 1;
    static constexpr int MAX_SPEED_FACTOR = 50;
    // Length counted for a segment passed in one step at a change of speed.
    static constexpr double SPEED_CHANGE_LENGTH = 3.0;

    // Whether a path can be simulated at all (it has a segment).
    static bool can_simulate(const Interpreter::TrackPath& path) { return path.size() >= 2; }

    // Starts at point 0, or at the start of segment start_index (a position
    // chosen with the slider; -1 for none) with the travelled length of that
    // point. An index outside the path starts at the beginning.
    SimulationStepper(const Interpreter::TrackPath& path, int64_t start_index, int speed_factor);

    // 1 to 50; takes effect at the next record.
    void set_speed_factor(int factor);
    int speed_factor() const { return speed_factor_; }

    // No record is left (or the path became shorter than the one started on).
    bool finished() const { return next_ >= count_; }

    // Consumes the record path[next_index()]. Returns the progress to report
    // when a 50 ms step ends here; nothing while the step goes on.
    std::optional<SimulationProgress> advance(const Interpreter::TrackPath& path);

    // The report after the walk: index and length -1, the last record read
    // (the tool's position when none was read).
    SimulationProgress final_progress() const;

    size_t next_index() const { return next_; }
    double travelled() const { return travelled_; }
    const Interpreter::TrackPoint& position() const { return position_; }

private:
    int step_speed(const Interpreter::TrackPoint& record) const;

    size_t count_ = 0;
    size_t next_ = 1;
    Interpreter::TrackPoint position_;
    std::optional<Interpreter::TrackPoint> last_read_;
    double travelled_ = 0;
    double within_step_ = 0;
    int speed_factor_ = 1;
    int previous_speed_ = 0;
    bool first_step_ = true;
};
