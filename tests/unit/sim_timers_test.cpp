// The simulated clock and its waits, which the delay, wait and player tests stand on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/gui_runtime.h"
#include "platform/kernel32.h"
#include "platform/user32.h"
#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_timers.h"

namespace {

// Timeout value passed to the waits meaning no limit; the same all-ones value comes back as the
// failure answer when a wait could never end.
constexpr std::uint32_t kInfinite = 0xFFFFFFFF;

// Counts CountTimer runs; SetUp zeroes it so each test sees only its own timer calls.
int timerCalls = 0;
void ORVANTA_CALLBACK CountTimer(platform::Handle, std::uint32_t, std::uintptr_t, std::uint32_t) {
    ++timerCalls;
}

class SimTimersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The simulated clock restarts at zero, which is why the due times below read back as
        // absolute milliseconds.
        sim::Reset();
        timerCalls = 0;
    }
};

TEST_F(SimTimersTest, MsgWait_TimerSooner_ClockMovesToItsDueTimeAndAnswersItsIndex) {
    const platform::Handle timer = platform::CreateWaitableTimerA(nullptr, 0, nullptr);
    // A negative due time is relative and counted in 100-nanosecond units, so -30 * 10000 is 30 ms
    // from now.
    const std::int64_t due = -30 * 10000;
    platform::SetWaitableTimer(timer, &due, 0, nullptr, nullptr, 0);
    // Input due at 50 ms, later than the timer, so the timer must win the first wait.
    sim::ScheduleInput(50, [] {});

    // The answer is the index of the signalled handle; an answer equal to the handle count, 1
    // here, means input woke the wait.
    EXPECT_EQ(platform::MsgWaitForMultipleObjects(1, &timer, 0, kInfinite, 255), 0u);
    EXPECT_EQ(sim::NowMilliseconds(), 30u);
    // Fired once: the next wait sleeps until the input arrives.
    EXPECT_EQ(platform::MsgWaitForMultipleObjects(1, &timer, 0, kInfinite, 255), 1u);
    EXPECT_EQ(sim::NowMilliseconds(), 50u);
    platform::CloseHandle(timer);
}

TEST_F(SimTimersTest, MsgWait_NoHandles_TimesOutOrFailsWhenNothingCouldWakeIt) {
    // A finite timeout with nothing to wait on advances the clock by the whole 25 ms and answers
    // the timeout code.
    EXPECT_EQ(platform::MsgWaitForMultipleObjects(0, nullptr, 0, 25, 255), 258u);
    EXPECT_EQ(sim::NowMilliseconds(), 25u);
    EXPECT_EQ(platform::MsgWaitForMultipleObjects(0, nullptr, 0, kInfinite, 255), 0xFFFFFFFFu);
}

TEST_F(SimTimersTest, ThreadTimer_DueWhileWaiting_WakesWaitAndRunsWhenServedUntilKilled) {
    const std::uintptr_t id = platform::SetTimer(0, 0, 40, CountTimer);

    // With no handles, answer 0 equals the handle count, so the due thread timer counts as queued
    // input.
    EXPECT_EQ(platform::MsgWaitForMultipleObjects(0, nullptr, 0, kInfinite, 255), 0u);
    EXPECT_EQ(sim::NowMilliseconds(), 40u);
    // The wait only reports the timer; the callback runs when pending events are served.
    gui::ProcessPendingEvents();
    EXPECT_EQ(timerCalls, 1);

    platform::KillTimer(0, id);
    // Once the timer is killed nothing is due, so the wait times out and serving events runs no
    // callback.
    EXPECT_EQ(platform::MsgWaitForMultipleObjects(0, nullptr, 0, 100, 255), 258u);
    gui::ProcessPendingEvents();
    EXPECT_EQ(timerCalls, 1);
}

}  // namespace
