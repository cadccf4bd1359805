#include <gtest/gtest.h>

#include "gcmc/gcmcwatchdog.h"

namespace {

using namespace std::chrono;

class WatchdogTest : public testing::Test {
protected:
    steady_clock::time_point m_now{};
    GcmcWatchdog m_dog{[this] { return m_now; }};

    // Ticks every 100 ms for the given time; counts the questions.
    int Run(milliseconds span)
    {
        int questions = 0;
        for (milliseconds t{0}; t < span; t += GcmcWatchdog::kTickPeriod) {
            m_now += GcmcWatchdog::kTickPeriod;
            if (m_dog.Tick() == GcmcWatchdog::kAskKill)
                ++questions;
        }
        return questions;
    }
};

TEST_F(WatchdogTest, AsksAfterOneMinuteAndAgainAMinuteAfterNo)
{
    EXPECT_EQ(m_dog.Tick(), GcmcWatchdog::kIdle);
    m_dog.Start();
    EXPECT_EQ(m_dog.Tick(), GcmcWatchdog::kReadOutput);
    EXPECT_EQ(Run(seconds(59) + milliseconds(800)), 0);
    EXPECT_EQ(Run(milliseconds(200)), 1);
    // While the question is open, the ticks go on reading output only.
    EXPECT_EQ(Run(seconds(90)), 0);
    m_dog.Answered(false);
    EXPECT_EQ(Run(seconds(59) + milliseconds(900)), 0);
    EXPECT_EQ(Run(milliseconds(100)), 1);
    m_dog.Answered(false);
    EXPECT_EQ(Run(seconds(60)), 1);
}

TEST_F(WatchdogTest, StopAndRestart)
{
    m_dog.Start();
    Run(seconds(50));
    m_dog.Stop();
    EXPECT_EQ(m_dog.Tick(), GcmcWatchdog::kIdle);
    EXPECT_EQ(Run(seconds(100)), 0);
    m_dog.Start(); // a new run has its own minute
    EXPECT_EQ(Run(seconds(59)), 0);
    EXPECT_EQ(Run(seconds(1)), 1);
    m_dog.Answered(true); // Yes: the compiler is killed, no more questions
    EXPECT_FALSE(m_dog.IsRunning());
    EXPECT_EQ(Run(seconds(120)), 0);
}

// A late timer (a busy event loop) does not delay the question past its
// minute, and does not ask twice for one minute.
TEST_F(WatchdogTest, LateTicksAskOnce)
{
    m_dog.Start();
    m_now += seconds(75);
    EXPECT_EQ(m_dog.Tick(), GcmcWatchdog::kAskKill);
    EXPECT_EQ(m_dog.Tick(), GcmcWatchdog::kReadOutput);
}

} // namespace
