// The simulated desktop's hotkeys, window procedures and journal-record chain must behave as the
// system does, or the hotkey and journal tests prove nothing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user32.h"
#include "tests/sim/sim_hotkeys.h"
#include "tests/sim/sim_journal.h"

namespace {

std::vector<int> order;

std::intptr_t ORVANTA_CALLBACK Older(int, std::uintptr_t, std::intptr_t) {
    order.push_back(1);
    return 7;
}
// Passes on with a handle that names no hook: the system finds the next hook all the same.
std::intptr_t ORVANTA_CALLBACK NewerWithoutHandle(int code, std::uintptr_t w, std::intptr_t l) {
    order.push_back(2);
    return platform::CallNextHookEx(0, code, w, l);
}
std::intptr_t ORVANTA_CALLBACK Own(platform::Handle, std::uint32_t message, std::uintptr_t,
                                   std::intptr_t) {
    return message;
}
std::intptr_t ORVANTA_CALLBACK Replacement(platform::Handle, std::uint32_t message, std::uintptr_t,
                                           std::intptr_t) {
    return 100000 + message;
}

class SimHotKeysJournalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::Reset();
        order.clear();
    }
};

TEST_F(SimHotKeysJournalTest, CallNextHookEx_UnknownHandleInsideAHook_ContinuesTheChain) {
    sim::InstallForeignHook(sim::kJournalRecord, Older);
    sim::InstallForeignHook(sim::kJournalRecord, NewerWithoutHandle);
    platform::EVENTMSG event;

    const sim::EventOutcome outcome = sim::RecordJournalEvent(event);

    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(outcome.result, 7);
    EXPECT_EQ(platform::CallNextHookEx(0, 0, 0, 0), 0);  // outside any hook: no chain
}

TEST_F(SimHotKeysJournalTest, RegisterHotKey_CombinationOrIdTaken_Refused) {
    EXPECT_EQ(platform::RegisterHotKey(5, 1, 2, 72), 1);
    EXPECT_EQ(platform::RegisterHotKey(6, 2, 2, 72), 0);  // the combination is taken
    EXPECT_EQ(platform::RegisterHotKey(5, 1, 2, 73), 0);  // the window's id is taken
    EXPECT_EQ(platform::RegisterHotKey(6, 1, 2, 73), 1);
    EXPECT_EQ(platform::UnregisterHotKey(5, 1), 1);
    EXPECT_EQ(platform::UnregisterHotKey(5, 1), 0);
    EXPECT_EQ(sim::ActiveHotKeyCount(), 1);
}

TEST_F(SimHotKeysJournalTest, SetWindowLongPtrA_KnownWindowOnly_ReturnsThePreviousProcedure) {
    sim::AddWindowWithProcedure(5, Own);
    const std::intptr_t replacement = reinterpret_cast<std::intptr_t>(Replacement);

    EXPECT_EQ(platform::SetWindowLongPtrA(5, platform::kGwlpWndProc, replacement),
              reinterpret_cast<std::intptr_t>(Own));
    EXPECT_EQ(platform::SetWindowLongPtrA(0, platform::kGwlpWndProc, replacement), 0);
    EXPECT_EQ(platform::GetWindowLongPtrA(5, platform::kGwlpWndProc), replacement);
    EXPECT_EQ(sim::SendWindowMessage(5, 12, 0, 0), 100012);
    platform::RegisterHotKey(5, 3, 2, 72);
    EXPECT_EQ(sim::PressHotKey(2, 72).result, 100000 + 786);
}

}  // namespace
