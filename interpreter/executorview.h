// The drawing job's executor: records the tool path as track points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "interpreter/executorlog.h"
#include "interpreter/trackpath.h"

namespace Interpreter {

class ExecutorView : public ExecutorLogWnd {
public:
    static constexpr int SEGMENTS_PER_TURN = 100;
    // 20 bytes a point: the default keeps a drawn path within about 1 GB.
    static constexpr size_t DEFAULT_MAX_TRACK_POINTS = 50000000;

    ExecutorView(ILogger* logger, double feed_speed, double traverse_speed)
        : ExecutorLogWnd(logger), feed_speed_(feed_speed), traverse_speed_(traverse_speed)
    {
    }

    void set_feed_rate(double feed) override;
    void arc_feed(const GCodeSettings& settings, const double& first_end, const double& second_end,
                  const double& first_axis, const double& second_axis, int rotation, const double& axis_end_point,
                  const double& a, const double& b, const double& c) override;
    void add_track_point(int kind, const Coords& p) override;
    void log_move(const char*, const Coords&) override {}
    void log_text(const char*) override {}
    // A drawing that reaches its limit of points logs one error, keeps the
    // points drawn so far and asks the interpreter to stop.
    bool is_cancelled() override { return limit_reached_ || ExecutorLogWnd::is_cancelled(); }
    bool ended_run() const override { return limit_reached_; }

    void set_max_track_points(size_t n) { max_points_ = n; }
    bool limit_reached() const { return limit_reached_; }

    TrackPath& track_points() { return points_; }
    const TrackPath& track_points() const { return points_; }
    // The indices of the points whose kind (traverse or not) differs from
    // the point before, in order: where the runs of one kind begin.
    const std::vector<size_t>& kind_changes() const { return kind_changes_; }
    double feed_speed() const { return feed_speed_; }

private:
    TrackPath points_;
    std::vector<size_t> kind_changes_;
    double feed_speed_;
    double traverse_speed_;
    size_t max_points_ = DEFAULT_MAX_TRACK_POINTS;
    bool limit_reached_ = false;
};

} // namespace Interpreter
