// The simulated desktop must chain hooks as the system does, or the hook tests prove nothing.
#include <gtest/gtest.h>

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
