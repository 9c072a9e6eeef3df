// The simulated desktop must chain hooks as the system does, or the hook tests prove nothing.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/gui_runtime.h"
#include "platform/user32.h"
#include "tests/sim/sim_desktop.h"

namespace {

std::vector<int> order;
platform::Handle lowerHandle = 0;
platform::Handle upperHandle = 0;

std::intptr_t ORVANTA_CALLBACK Lower(int, std::uintptr_t, std::intptr_t) {
    order.push_back(1);
    return 5;
}
std::intptr_t ORVANTA_CALLBACK UpperPassesOn(int code, std::uintptr_t w, std::intptr_t l) {
    order.push_back(2);
    return platform::CallNextHookEx(upperHandle, code, w, l);
}
std::intptr_t ORVANTA_CALLBACK UpperSwallows(int, std::uintptr_t, std::intptr_t) {
    order.push_back(3);
    return 1;
}

class SimDesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::Reset();
        order.clear();
    }
};

TEST_F(SimDesktopTest, Chain_NewestHookFirstAndCallNextReachesTheOlder) {
    lowerHandle = sim::InstallForeignHook(sim::kMouseLowLevel, Lower);
    upperHandle = platform::SetWindowsHookExA(sim::kMouseLowLevel, UpperPassesOn, 0, 0);

    const sim::EventOutcome outcome = sim::SendMouseEvent(512);

    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(outcome.result, 5);
    EXPECT_FALSE(outcome.delivered);
}

TEST_F(SimDesktopTest, Chain_SwallowingHookHidesEventFromOlderHooksAndWindow) {
    sim::InstallForeignHook(sim::kKeyboardLowLevel, Lower);
    platform::SetWindowsHookExA(sim::kKeyboardLowLevel, UpperSwallows, 0, 0);

    const sim::EventOutcome outcome = sim::SendKeyboardEvent(65, 256);

    EXPECT_EQ(order, (std::vector<int>{3}));
    EXPECT_FALSE(outcome.delivered);
}

TEST_F(SimDesktopTest, Hooks_OfOtherKindNotCalledAndUnhookRemoves) {
    sim::InstallForeignHook(sim::kKeyboardLowLevel, Lower);
    const platform::Handle mouse =
        platform::SetWindowsHookExA(sim::kMouseLowLevel, UpperSwallows, 0, 0);
    EXPECT_EQ(platform::UnhookWindowsHookEx(mouse), 1);
    EXPECT_EQ(platform::UnhookWindowsHookEx(mouse), 0);

    const sim::EventOutcome outcome = sim::SendMouseEvent(512);

    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(outcome.delivered);
    EXPECT_TRUE(outcome.reachedChainEnd);
}

TEST_F(SimDesktopTest, FailNextHookInstallations_FailsExactlyThatMany) {
    sim::FailNextHookInstallations(2);

    EXPECT_EQ(platform::SetWindowsHookExA(sim::kMouseLowLevel, Lower, 0, 0), 0);
    EXPECT_EQ(platform::SetWindowsHookExA(sim::kMouseLowLevel, Lower, 0, 0), 0);
    EXPECT_NE(platform::SetWindowsHookExA(sim::kMouseLowLevel, Lower, 0, 0), 0);
}

}  // namespace

namespace {

std::atomic<int> threadSum{0};
void AddParameter(std::int32_t parameter) {
    threadSum += parameter;
}

TEST_F(SimDesktopTest, StartThread_RunsRoutineWithParameterAndHandsOutHandle) {
    threadSum = 0;
    platform::Handle handle = 0;

    EXPECT_TRUE(gui::StartThread(AddParameter, 5, &handle));
    EXPECT_TRUE(gui::StartThread(AddParameter, 7));
    sim::JoinThreads();

    EXPECT_EQ(threadSum.load(), 12);
    EXPECT_NE(handle, 0);
}

TEST_F(SimDesktopTest, StartThread_InjectedFailure_ReturnsFalseRunsNothing) {
    threadSum = 0;
    platform::Handle handle = 99;
    sim::FailNextThreadStarts(1);

    EXPECT_FALSE(gui::StartThread(AddParameter, 5, &handle));
    EXPECT_TRUE(gui::StartThread(AddParameter, 1));
    sim::JoinThreads();

    EXPECT_EQ(handle, 0);
    EXPECT_EQ(threadSum.load(), 1);
}

}  // namespace
