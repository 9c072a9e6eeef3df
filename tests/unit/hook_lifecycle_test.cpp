// Subscribing, installation failures, removal, Destroy and Copy of the hook class.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hooks/hook_state.h"
#include "tests/unit/hook_test_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The keyboard and the mouse hook follow the same rules; each case runs for both.
struct HookKind {
    const char* name;
    int systemKind;
    std::function<std::int32_t(HOOK类&, char)> add;  // subscribes recorder routine 'A' or 'B'
    std::function<void(HOOK类&)> remove;
    std::function<platform::Handle()> handle;
    std::function<std::vector<SubscriberRoutine>()> list;
    std::function<sim::EventOutcome()> send;
};

std::vector<HookKind> Kinds() {
    return {
        {"Keyboard", sim::kKeyboardLowLevel,
         [](HOOK类& h, char which) {
             return h.AddKeyboardSubscriber(which == 'A' ? recorder::KeyboardA
                                                         : recorder::KeyboardB);
         },
         [](HOOK类& h) { h.RemoveKeyboardHook(); }, [] { return gHook.KeyboardHook; },
         [] { return *gHook.KeyboardSubscribers; }, [] { return sim::SendKeyboardEvent(65, 256); }},
        {"Mouse", sim::kMouseLowLevel,
         [](HOOK类& h, char which) {
             return h.AddMouseSubscriber(which == 'A' ? recorder::MouseA : recorder::MouseB);
         },
         [](HOOK类& h) { h.RemoveMouseHook(); }, [] { return gHook.MouseHook; },
         [] { return *gHook.MouseSubscribers; }, [] { return sim::SendMouseEvent(513); }},
    };
}

class HookKindTest : public HookTest, public ::testing::WithParamInterface<HookKind> {};

std::string KindName(const ::testing::TestParamInfo<HookKind>& info) {
    return info.param.name;
}

TEST_P(HookKindTest, Add_FirstRoutine_InstallsSystemWideHookWithOwnModule) {
    const HookKind& kind = GetParam();

    EXPECT_EQ(kind.add(instance, 'A'), 1);

    EXPECT_NE(kind.handle(), 0);
    EXPECT_THAT(sim::CallsStartingWith("SetWindowsHookExA"),
                ElementsAre("SetWindowsHookExA " + std::to_string(kind.systemKind) +
                            " module=4194304 thread=0"));
    EXPECT_EQ(sim::InstalledHookCount(kind.systemKind), 1);
}

TEST_P(HookKindTest, Add_DuplicateWhileInstalled_RefusedAndListUnchanged) {
    const HookKind& kind = GetParam();
    kind.add(instance, 'A');
    kind.add(instance, 'B');

    EXPECT_EQ(kind.add(instance, 'A'), 0);
    EXPECT_EQ(kind.add(instance, 'B'), 0);

    EXPECT_EQ(kind.list().size(), 2u);
    EXPECT_EQ(sim::CallsStartingWith("SetWindowsHookExA").size(), 1u);
}

TEST_P(HookKindTest, Add_InstallationFails_ReturnsOneKeepsRoutineAndRetriesNextTime) {
    const HookKind& kind = GetParam();
    sim::FailNextHookInstallations(1);

    EXPECT_EQ(kind.add(instance, 'A'), 1);
    EXPECT_EQ(kind.handle(), 0);
    EXPECT_EQ(kind.list().size(), 1u);

    // No duplicate test without a hook: the same routine stands twice and the hook is tried again.
    EXPECT_EQ(kind.add(instance, 'A'), 1);
    EXPECT_NE(kind.handle(), 0);
    EXPECT_EQ(kind.list().size(), 2u);
    EXPECT_EQ(sim::CallsStartingWith("SetWindowsHookExA").size(), 2u);

    kind.send();
    EXPECT_EQ(recorder::Seen().size(), 2u);
}

TEST_P(HookKindTest, Add_InstallationFailsAndFirstCallSwallows_RoutineCalledOnce) {
    const HookKind& kind = GetParam();
    sim::FailNextHookInstallations(1);
    kind.add(instance, 'A');
    kind.add(instance, 'A');
    recorder::Results()["A"] = 1;

    kind.send();

    EXPECT_EQ(recorder::Seen().size(), 1u);
}

TEST_P(HookKindTest, Remove_Installed_UnhooksEmptiesAndNextAddInstallsAnew) {
    const HookKind& kind = GetParam();
    kind.add(instance, 'A');
    const platform::Handle first = kind.handle();

    kind.remove(instance);

    EXPECT_EQ(kind.handle(), 0);
    EXPECT_THAT(kind.list(), IsEmpty());
    EXPECT_THAT(sim::CallsStartingWith("UnhookWindowsHookEx"),
                ElementsAre("UnhookWindowsHookEx " + std::to_string(first)));
    EXPECT_EQ(sim::InstalledHookCount(kind.systemKind), 0);

    EXPECT_EQ(kind.add(instance, 'A'), 1);
    EXPECT_NE(kind.handle(), 0);
    EXPECT_EQ(sim::CallsStartingWith("SetWindowsHookExA").size(), 2u);
}

TEST_P(HookKindTest, Remove_NoHook_StillCallsUnhookWithZero) {
    const HookKind& kind = GetParam();

    kind.remove(instance);

    EXPECT_THAT(sim::Calls(), ElementsAre("UnhookWindowsHookEx 0"));
    EXPECT_THAT(kind.list(), IsEmpty());
}

TEST_P(HookKindTest, Remove_AfterFailedInstallation_EmptiesTheList) {
    const HookKind& kind = GetParam();
    sim::FailNextHookInstallations(1);
    kind.add(instance, 'A');

    kind.remove(instance);

    EXPECT_THAT(kind.list(), IsEmpty());
    EXPECT_THAT(sim::CallsStartingWith("UnhookWindowsHookEx"),
                ElementsAre("UnhookWindowsHookEx 0"));
}

TEST_P(HookKindTest, Destroy_InFailedState_LeavesRoutinesListed) {
    const HookKind& kind = GetParam();
    sim::FailNextHookInstallations(1);
    kind.add(instance, 'A');
    sim::ClearCalls();

    instance.Destroy();

    EXPECT_THAT(sim::Calls(), IsEmpty());
    EXPECT_EQ(kind.list().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothHooks, HookKindTest, ::testing::ValuesIn(Kinds()), KindName);

TEST_F(HookTest, Destroy_Idle_MakesNoSystemCall) {
    instance.Destroy();

    EXPECT_THAT(sim::Calls(), IsEmpty());
}

TEST_F(HookTest, Destroy_OnAnotherInstance_RemovesHooksSubscribedThroughThisOne) {
    instance.AddKeyboardSubscriber(recorder::KeyboardA);
    instance.AddMouseSubscriber(recorder::MouseA);
    const platform::Handle keyboard = gHook.KeyboardHook;
    const platform::Handle mouse = gHook.MouseHook;
    sim::ClearCalls();

    HOOK类 other;
    other.Destroy();

    EXPECT_THAT(sim::Calls(), ElementsAre("UnhookWindowsHookEx " + std::to_string(keyboard),
                                          "UnhookWindowsHookEx " + std::to_string(mouse)));
    EXPECT_EQ(gHook.KeyboardHook, 0);
    EXPECT_EQ(gHook.MouseHook, 0);
    EXPECT_THAT(*gHook.KeyboardSubscribers, IsEmpty());
    EXPECT_THAT(*gHook.MouseSubscribers, IsEmpty());
}

TEST_F(HookTest, Constructor_MakesInstanceWithoutTouchingSharedState) {
    sim::ClearCalls();

    HOOK类 fresh;

    EXPECT_EQ(fresh.operations, &HookClassOperations());
    EXPECT_EQ(fresh.JournalHookInstalled, 0);
    EXPECT_THAT(sim::Calls(), IsEmpty());
    EXPECT_EQ(gHook.KeyboardHook, 0);
}

TEST_F(HookTest, Copy_SharesTableAndJournalFlagAndSharedState) {
    instance.JournalHookInstalled = 1;

    std::unique_ptr<HOOK类> copy(instance.Copy(instance));
    instance.JournalHookInstalled = 0;

    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), &instance);
    EXPECT_EQ(copy->operations, instance.operations);
    EXPECT_EQ(copy->JournalHookInstalled, 1);

    copy->AddMouseSubscriber(recorder::MouseA);
    EXPECT_EQ(gHook.MouseSubscribers->size(), 1u);
    EXPECT_NE(gHook.MouseHook, 0);
}

// Callers that know the table by position rely on the slot order.
using Slot = void (*)();
static_assert(sizeof(HookOperations) == kHookOperationCount * sizeof(Slot), "one slot each");
static_assert(offsetof(HookOperations, Destroy) == 0 * sizeof(Slot), "slot 0");
static_assert(offsetof(HookOperations, Copy) == 1 * sizeof(Slot), "slot 1");
static_assert(offsetof(HookOperations, SetHotKey) == 2 * sizeof(Slot), "slot 2");
static_assert(offsetof(HookOperations, RemoveHotKey) == 3 * sizeof(Slot), "slot 3");
static_assert(offsetof(HookOperations, UnhookHandle) == 4 * sizeof(Slot), "slot 4");
static_assert(offsetof(HookOperations, AddKeyboardSubscriber) == 5 * sizeof(Slot), "slot 5");
static_assert(offsetof(HookOperations, RemoveKeyboardHook) == 6 * sizeof(Slot), "slot 6");
static_assert(offsetof(HookOperations, AddMouseSubscriber) == 7 * sizeof(Slot), "slot 7");
static_assert(offsetof(HookOperations, RemoveMouseHook) == 8 * sizeof(Slot), "slot 8");
static_assert(offsetof(HookOperations, SetJournalSubscriber) == 9 * sizeof(Slot), "slot 9");
static_assert(offsetof(HookOperations, RemoveJournalSubscriber) == 10 * sizeof(Slot), "slot 10");
static_assert(offsetof(HookOperations, StartJournalFilter) == 18 * sizeof(Slot), "slot 18");

}  // namespace
