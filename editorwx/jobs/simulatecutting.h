// The cutting simulation: a job that walks the canvas's tool path in steps of
// 50 ms of machine time scaled by a speed factor, and reports the tool's
// position to the worker after every step. It can be paused, resumed,
// re-timed while it runs, and stopped.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "jobs/workingthreads.h"

class IPathView;

class SimulateCutting : public WorkerJob {
public:
    // Starts at the beginning of segment start_index (-1: at point 0).
    SimulateCutting(Worker* worker, IPathView* view, int64_t start_index, int speed_factor);

    // 1 to 50; under the worker's lock. Takes effect at the next step.
    void SetSpeedFactor(int factor);
    int GetSpeedFactor() const { return speed_factor_; }

    // The walk stops before its next record until resumed.
    void PauseRun();
    void ResumeRun();
    bool IsRunPaused();

    // A paused run is resumed so that it can end.
    void RequestStop() override;

protected:
    void Work() override;
    void HandBack(bool failed) override;
    wxString OutOfMemoryText() const override;
    wxString FailureText() const override;

private:
    void Walk();
    void WaitWhilePaused();
    void Post(wxEventType type, int index, int length, const Interpreter::TrackPoint& point);

    IPathView* view_;
    int64_t start_index_;
    int speed_factor_; // guarded by the worker's lock

    std::mutex pause_mutex_;
    std::condition_variable resumed_;
    bool paused_ = false;
    bool finished_ = false; // the final reports are out
};
