// The delay: its due time, its timer and the events it serves while it waits.
#include <string>
#include <vector>

#include "hooks/hook_state.h"
#include "hooks/serving_delay.h"
#include "tests/sim/sim_timers.h"
#include "tests/unit/hook_test_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct DueTimeCase {
    std::int32_t amount;
    OptionalInt unit;
    std::int64_t due;
};

class ServingDelayDueTimeTest : public HookTest,
                                public ::testing::WithParamInterface<DueTimeCase> {};

TEST_P(ServingDelayDueTimeTest, ServingDelay_AmountAndUnit_SetsTimerToDueTimeAndLastsIt) {
    const DueTimeCase c = GetParam();
    const std::int64_t start = sim::NowIntervals();

    ServingDelay(c.amount, c.unit);

    EXPECT_THAT(sim::CallsStartingWith("SetWaitableTimer"),
                ElementsAre("SetWaitableTimer " + std::to_string(c.due) +
                            " period=0 routine=NULL resume=0"));
    EXPECT_THAT(sim::CallsStartingWith("CreateWaitableTimerA"),
                ElementsAre("CreateWaitableTimerA manual=0 name=NULL"));
    EXPECT_EQ(sim::NowIntervals() - start, -c.due);
    EXPECT_EQ(sim::OpenWaitableTimerCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Units, ServingDelayDueTimeTest,
                         ::testing::Values(DueTimeCase{10, OptionalInt(),
                                                       -100000},            // omitted: milliseconds
                                           DueTimeCase{10, 0, -100000},     // milliseconds
                                           DueTimeCase{5, 1, -50},          // microseconds
                                           DueTimeCase{3, 2, -30000000},    // seconds
                                           DueTimeCase{2, 3, -1200000000},  // minutes
                                           DueTimeCase{1, 4, -36000000000},   // hours
                                           DueTimeCase{1, 5, -864000000000},  // days
                                           DueTimeCase{2, 7, -140000}));      // 7 ms units

TEST(ServingDelayDueTime, HugeAmountInDays_SaturatesInsteadOfOverflowing) {
    EXPECT_EQ(ServingDelayDueTime(2147483647, 5), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ServingDelayDueTime(2147483647, 1), -21474836470);
}

TEST_F(HookTest, ServingDelay_AmountZeroOrBelow_ReturnsAtOnceWithNothingProcessed) {
    sim::ScheduleInput(0, [] { sim::Note("input"); });
    for (std::int32_t amount : {0, -1, -2147483647 - 1}) {
        ServingDelay(amount, 2);
        ServingDelay(amount);
    }
    EXPECT_THAT(sim::Calls(), IsEmpty());
    EXPECT_EQ(sim::PendingInputCount(), 1);
}

// Input that arrives during the delay is served during it, and the delay still ends only when
// its timer fires.
TEST_F(HookTest, ServingDelay_InputArrivesWhileWaiting_ServedThenWaitsForTimer) {
    sim::ScheduleInput(3, [] { sim::Note("input at " + std::to_string(sim::NowMilliseconds())); });
    sim::ScheduleInput(7, [] { sim::Note("input at " + std::to_string(sim::NowMilliseconds())); });

    ServingDelay(10);

    EXPECT_THAT(sim::CallsStartingWith("input"), ElementsAre("input at 3", "input at 7"));
    EXPECT_EQ(sim::NowMilliseconds(), 10u);
    EXPECT_THAT(sim::CallsStartingWith("MsgWaitForMultipleObjects"),
                ::testing::Each(::testing::EndsWith("all=0 timeout=4294967295 mask=255")));
    EXPECT_EQ(sim::CallsStartingWith("MsgWaitForMultipleObjects").size(), 3u);
    EXPECT_EQ(sim::CallsStartingWith("CloseHandle").size(), 1u);
}

// Serving runs past the due time: the next wait finds the timer fired and the delay ends there.
TEST_F(HookTest, ServingDelay_ServingRunsPastDueTime_EndsAtNextWait) {
    sim::ScheduleInput(2, [] {});
    sim::SetQueuePassCost(8 * 10000);

    ServingDelay(5);

    EXPECT_EQ(sim::NowMilliseconds(), 10u);
    EXPECT_EQ(sim::CallsStartingWith("ProcessPendingEvents").size(), 1u);
}

// A delay the platform cannot time with a timer still lasts its time and serves the queue.
TEST_F(HookTest, ServingDelay_TimerFailures_StillLastsItsTimeServingInput) {
    const std::vector<void (*)()> failures = {
        [] { sim::FailNextWaitableTimerCreations(1); },
        [] { sim::FailNextWaitableTimerSets(1); },
        [] { sim::FailNextMessageWaits(1); },
    };
    for (auto fail : failures) {
        sim::Reset();
        fail();
        sim::ScheduleInput(4, [] { sim::Note("input"); });

        ServingDelay(20);

        EXPECT_EQ(sim::NowMilliseconds(), 20u);
        EXPECT_THAT(sim::CallsStartingWith("input"), ElementsAre("input"));
        EXPECT_EQ(sim::OpenWaitableTimerCount(), 0);
    }
}

TEST_F(HookTest, ServingDelay_EveryWaitFails_StillEnds) {
    sim::FailNextMessageWaits(1000000);

    ServingDelay(20);

    EXPECT_GE(sim::NowMilliseconds(), 20u);
}

TEST_F(HookTest, ServingDelay_NestedInsideServedEvent_RunsOnItsOwnTimer) {
    sim::ScheduleInput(2, [] {
        sim::Note("inner start " + std::to_string(sim::NowMilliseconds()));
        ServingDelay(5);
        sim::Note("inner end " + std::to_string(sim::NowMilliseconds()));
    });

    ServingDelay(4);

    EXPECT_THAT(sim::CallsStartingWith("inner"), ElementsAre("inner start 2", "inner end 7"));
    EXPECT_EQ(sim::CallsStartingWith("CreateWaitableTimerA").size(), 2u);
    EXPECT_EQ(sim::OpenWaitableTimerCount(), 0);
    EXPECT_EQ(sim::NowMilliseconds(), 7u);
}

}  // namespace
