/*
 * Tracks one run's kill question on the given clock: Start sets the first question a minute ahead,
 * Tick returns kAskKill once when it is due, and Answered either ends the watching or sets the
 * next question a minute after the answer.
 */
#include "gcmc/gcmcwatchdog.h"

// Out-of-class definitions of the static constexpr members, which C++ before C++17 needs when they
// are odr-used.
constexpr std::chrono::milliseconds GcmcWatchdog::kTickPeriod;
constexpr std::chrono::seconds GcmcWatchdog::kQuestionDelay;

GcmcWatchdog::GcmcWatchdog(Clock clock) : m_clock(std::move(clock)) {}

void GcmcWatchdog::Start()
{
    m_running = true;
    m_asking = false;
    m_questionDue = m_clock() + kQuestionDelay;
}

void GcmcWatchdog::Stop()
{
    m_running = false;
    m_asking = false;
}

GcmcWatchdog::Action GcmcWatchdog::Tick()
{
    if (!m_running)
        return kIdle;
    // While a question is open, ticks read output even though the due time has passed.
    if (m_asking || m_clock() < m_questionDue)
        return kReadOutput;
    m_asking = true;
    return kAskKill;
}

void GcmcWatchdog::Answered(bool kill)
{
    m_asking = false;
    if (kill)
        m_running = false; // the compiler's end follows
    else
        m_questionDue = m_clock() + kQuestionDelay;
}
