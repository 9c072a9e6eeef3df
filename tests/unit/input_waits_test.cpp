// The key and mouse waits: their hooks, their results, and what they leave the event to.
#include "hooks/hook_state.h"
#include "tests/sim/sim_timers.h"
#include "tests/unit/hook_test_fixture.h"

using ::testing::ElementsAre;

namespace {

class InputWaitTest : public HookTest {
  protected:
    void SetUp() override {
        HookTest::SetUp();
        gHook.WaitKeyResult = 0;
        gHook.WaitMouseResult = 0;
    }
    std::int32_t WaitForKey() { return instance.operations->WaitForKey(instance); }
    std::int32_t WaitForMouseButton() { return instance.operations->WaitForMouseButton(instance); }
};

TEST_F(InputWaitTest, WaitForKey_ReleaseThenPress_ReturnsPressedKeyAndLeavesNoHook) {
    std::vector<sim::EventOutcome> outcomes;
    sim::ScheduleInput(5, [&] { outcomes.push_back(sim::SendKeyboardEvent(70, 257)); });
    sim::ScheduleInput(15, [&] { outcomes.push_back(sim::SendKeyboardEvent(71, 261)); });
    sim::ScheduleInput(25, [&] { outcomes.push_back(sim::SendKeyboardEvent(65, 256)); });

    EXPECT_EQ(WaitForKey(), 65);

    EXPECT_THAT(sim::CallsStartingWith("SetWindowsHookExA"),
                ElementsAre("SetWindowsHookExA 13 module=4194304 thread=0"));
    EXPECT_EQ(sim::InstalledHookCount(sim::kKeyboardLowLevel), 0);
    EXPECT_EQ(gHook.WaitKeyHook, 0);
    // Never swallowed: every event, the one that ended the wait included, reaches its window;
    // those that did not end it also went on down the chain.
    ASSERT_EQ(outcomes.size(), 3u);
    for (const sim::EventOutcome& outcome : outcomes)
        EXPECT_TRUE(outcome.delivered);
    EXPECT_TRUE(outcomes[0].reachedChainEnd && outcomes[1].reachedChainEnd);
    // Found within one 10 ms pass of the press.
    EXPECT_LE(sim::NowMilliseconds(), 35u);
}

TEST_F(InputWaitTest, WaitForKey_SystemKeyPress_EndsWaitWithThatKey) {
    sim::ScheduleInput(5, [] { sim::SendKeyboardEvent(18, 260); });
    EXPECT_EQ(WaitForKey(), 18);
}

TEST_F(InputWaitTest, WaitForKey_HookCodeNotZero_DoesNotEndWait) {
    sim::ScheduleInput(5, [] { sim::SendKeyboardEvent(70, 256, 3); });
    sim::ScheduleInput(15, [] { sim::SendKeyboardEvent(66, 256); });
    EXPECT_EQ(WaitForKey(), 66);
}

TEST_F(InputWaitTest, WaitForKey_TwoInARow_EachInstallsOwnHookAndGetsItsOwnKey) {
    sim::ScheduleInput(5, [] { sim::SendKeyboardEvent(65, 256); });
    EXPECT_EQ(WaitForKey(), 65);
    sim::ScheduleInput(5, [] { sim::SendKeyboardEvent(66, 256); });
    EXPECT_EQ(WaitForKey(), 66);
    EXPECT_EQ(sim::CallsStartingWith("SetWindowsHookExA 13").size(), 2u);
}

TEST_F(InputWaitTest, WaitForMouseButton_MovesThenButton_ReturnsFirstMessageAboveMove) {
    std::vector<sim::EventOutcome> outcomes;
    sim::ScheduleInput(5, [&] { outcomes.push_back(sim::SendMouseEvent(512)); });
    sim::ScheduleInput(15, [&] { outcomes.push_back(sim::SendMouseEvent(512)); });
    sim::ScheduleInput(25, [&] { outcomes.push_back(sim::SendMouseEvent(514)); });

    EXPECT_EQ(WaitForMouseButton(), 514);

    EXPECT_THAT(sim::CallsStartingWith("SetWindowsHookExA"),
                ElementsAre("SetWindowsHookExA 14 module=4194304 thread=0"));
    EXPECT_EQ(sim::InstalledHookCount(sim::kMouseLowLevel), 0);
    ASSERT_EQ(outcomes.size(), 3u);
    for (const sim::EventOutcome& outcome : outcomes)
        EXPECT_TRUE(outcome.delivered);
    EXPECT_TRUE(outcomes[0].reachedChainEnd && outcomes[1].reachedChainEnd);
}

TEST_F(InputWaitTest, WaitForMouseButton_WheelTurn_EndsWait) {
    sim::ScheduleInput(5, [] { sim::SendMouseEvent(522); });
    EXPECT_EQ(WaitForMouseButton(), 522);
}

// A hook that cannot be installed returns no key or button at once, not an earlier wait's.
TEST_F(InputWaitTest, Waits_HookInstallationFails_ReturnZeroAtOnce) {
    gHook.WaitKeyResult = 65;
    gHook.WaitMouseResult = 513;
    sim::FailNextHookInstallations(2);

    EXPECT_EQ(WaitForKey(), 0);
    EXPECT_EQ(WaitForMouseButton(), 0);

    EXPECT_EQ(sim::NowMilliseconds(), 0u);
    EXPECT_TRUE(sim::CallsStartingWith("CreateWaitableTimerA").empty());
}

// A second wait of the same kind, started from an event served inside the first, shares it:
// one hook, and both return the same next key.
TEST_F(InputWaitTest, WaitForKey_NestedWaitOfSameKind_SharesRunningWait) {
    std::int32_t inner = -1;
    sim::ScheduleInput(5, [&] {
        inner = WaitForKey();
        sim::Note("inner returned");
    });
    sim::ScheduleInput(20, [] { sim::SendKeyboardEvent(67, 256); });

    EXPECT_EQ(WaitForKey(), 67);

    EXPECT_EQ(inner, 67);
    EXPECT_EQ(sim::CallsStartingWith("SetWindowsHookExA").size(), 1u);
    EXPECT_EQ(sim::InstalledHookCount(sim::kKeyboardLowLevel), 0);
}

TEST_F(InputWaitTest, WaitForMouseButton_NestedInsideKeyWait_BothEndWithTheirOwnEvents) {
    std::int32_t mouse = -1;
    sim::ScheduleInput(5, [&] { mouse = WaitForMouseButton(); });
    sim::ScheduleInput(20, [] { sim::SendKeyboardEvent(65, 256); });
    sim::ScheduleInput(30, [] { sim::SendMouseEvent(516); });

    EXPECT_EQ(WaitForKey(), 65);

    EXPECT_EQ(mouse, 516);
    EXPECT_EQ(sim::InstalledHookCount(sim::kKeyboardLowLevel), 0);
    EXPECT_EQ(sim::InstalledHookCount(sim::kMouseLowLevel), 0);
}

}  // namespace
