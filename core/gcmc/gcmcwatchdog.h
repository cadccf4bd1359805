// The decisions of the GCMC watchdog, which a 100 ms timer asks at every
// tick: read the compiler's pending output, and once it has run for a minute
// ask whether to kill it. Answering No asks again a minute after the answer.
// The clock is given, so the minute can be stepped over in a test.
#pragma once

#include <chrono>
#include <functional>

class GcmcWatchdog {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    enum Action {
        kIdle,       // no run is watched
        kReadOutput, // read the pending output
        kAskKill     // read the output, then ask whether to kill the compiler
    };

    static constexpr std::chrono::milliseconds kTickPeriod{100};
    static constexpr std::chrono::seconds kQuestionDelay{60};

    explicit GcmcWatchdog(Clock clock = std::chrono::steady_clock::now);

    // A run begins (restarts the minute).
    void Start();
    // The run has ended or was stopped.
    void Stop();
    bool IsRunning() const { return m_running; }

    // What a timer tick does. kAskKill is returned once; until Answered is
    // called the ticks only read output (the question may be open while
    // the timer goes on ticking).
    Action Tick();
    // The question was answered; No asks again a minute from now, Yes ends
    // the watching (the compiler is being killed).
    void Answered(bool kill);

private:
    Clock m_clock;
    bool m_running = false;
    bool m_asking = false;
    std::chrono::steady_clock::time_point m_questionDue;
};
