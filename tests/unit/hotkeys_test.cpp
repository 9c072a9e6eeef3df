// Hotkeys: ids, the take-over of a combination, releasing one or all, and the subclassed window
// that gets its hotkey messages under a number of its own.
#include <string>
#include <vector>

#include "hooks/hotkeys.h"
#include "platform/user32.h"
#include "tests/sim/sim_hotkeys.h"
#include "tests/unit/hook_test_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr platform::Handle kFirstWindow = 501;
constexpr platform::Handle kSecondWindow = 502;
constexpr std::int32_t kCtrlShift = 6;
constexpr std::int32_t kVkH = 72;
constexpr std::int32_t kVkJ = 74;

// The windows' own procedures: what reached them, and an answer of their own.
std::intptr_t OwnLine(const char* name, platform::Handle window, std::uint32_t message,
                      std::uintptr_t wParam, std::intptr_t lParam) {
    recorder::Seen().push_back(std::string(name) + " " + std::to_string(window) + " " +
                               std::to_string(message) + " " + std::to_string(wParam) + " " +
                               std::to_string(lParam));
    return 1000 + static_cast<std::intptr_t>(message);
}
std::intptr_t ORVANTA_CALLBACK FirstOwn(platform::Handle w, std::uint32_t m, std::uintptr_t wp,
                                        std::intptr_t lp) {
    return OwnLine("first", w, m, wp, lp);
}
std::intptr_t ORVANTA_CALLBACK SecondOwn(platform::Handle w, std::uint32_t m, std::uintptr_t wp,
                                         std::intptr_t lp) {
    return OwnLine("second", w, m, wp, lp);
}

std::intptr_t Address(platform::WindowProcedure procedure) {
    return reinterpret_cast<std::intptr_t>(procedure);
}

std::string HotKeyLine(const char* name, platform::Handle window, std::uint32_t message, int id,
                       std::int32_t modifiers, std::int32_t vk) {
    return std::string(name) + " " + std::to_string(window) + " " + std::to_string(message) + " " +
           std::to_string(id) + " " + std::to_string(modifiers | (vk << 16));
}

class HotKeyTest : public HookTest {
  protected:
    void SetUp() override {
        HookTest::SetUp();
        sim::AddWindowWithProcedure(kFirstWindow, FirstOwn);
        sim::AddWindowWithProcedure(kSecondWindow, SecondOwn);
    }
    std::int32_t Set(platform::Handle window, std::int32_t vk, std::int32_t modifiers) {
        return instance.operations->SetHotKey(instance, window, vk, modifiers);
    }
    std::int32_t Remove(OptionalInt id = OptionalInt()) {
        return instance.operations->RemoveHotKey(instance, id);
    }
    std::vector<std::int32_t> VirtualKeys() {
        std::vector<std::int32_t> keys;
        for (const HotKeyRecord& record : *gHook.HotKeyList)
            keys.push_back(record.VirtualKey);
        return keys;
    }
};

TEST_F(HotKeyTest, SetHotKey_FirstTwo_IdsOneTwoOnlyTheFirstWindowSubclassed) {
    EXPECT_EQ(Set(kFirstWindow, kVkH, kCtrlShift), 1);
    EXPECT_EQ(Set(kSecondWindow, kVkJ, kCtrlShift), 2);

    EXPECT_THAT(sim::CallsStartingWith("RegisterHotKey"),
                ElementsAre("RegisterHotKey 501 1 6 72", "RegisterHotKey 502 2 6 74"));
    EXPECT_EQ(sim::WindowProcedureOf(kFirstWindow), Address(HotKeyWindowProc));
    EXPECT_EQ(sim::WindowProcedureOf(kSecondWindow), Address(SecondOwn));
    EXPECT_EQ(gHook.SubclassedWindow, kFirstWindow);
    EXPECT_EQ(gHook.PreviousWindowProc, Address(FirstOwn));
    ASSERT_EQ(gHook.HotKeyList->size(), 2u);
    const HotKeyRecord& second = (*gHook.HotKeyList)[1];
    EXPECT_EQ(second.Window, kSecondWindow);
    EXPECT_EQ(second.Modifiers, kCtrlShift);
    EXPECT_EQ(second.VirtualKey, kVkJ);
    EXPECT_EQ(second.HotKeyId, 2);
}

TEST_F(HotKeyTest, HotKeyWindowProc_HotKeyOfEitherRegistration_ReachesPreviousProcAs32885) {
    Set(kFirstWindow, kVkH, kCtrlShift);
    Set(kFirstWindow, kVkJ, kCtrlShift);
    Set(kSecondWindow, kVkH, 1);

    const sim::HotKeyPress first = sim::PressHotKey(kCtrlShift, kVkH);
    const sim::HotKeyPress again = sim::PressHotKey(kCtrlShift, kVkJ);
    const sim::HotKeyPress other = sim::PressHotKey(1, kVkH);

    EXPECT_EQ(first.result, 1000 + 32885);
    EXPECT_EQ(again.result, 1000 + 32885);
    EXPECT_EQ(other.result, 1000 + 786);  // not subclassed: the platform's own message
    EXPECT_THAT(recorder::Seen(),
                ElementsAre(HotKeyLine("first", kFirstWindow, 32885, 1, kCtrlShift, kVkH),
                            HotKeyLine("first", kFirstWindow, 32885, 2, kCtrlShift, kVkJ),
                            HotKeyLine("second", kSecondWindow, 786, 3, 1, kVkH)));
}

TEST_F(HotKeyTest, HotKeyWindowProc_OtherMessages_ReachPreviousProcUnchanged) {
    Set(kFirstWindow, kVkH, kCtrlShift);

    for (std::uint32_t message : {0x0001u, 0x0100u, 0x8075u, 0x0400u})
        EXPECT_EQ(sim::SendWindowMessage(kFirstWindow, message, 11, -22), 1000 + message);

    EXPECT_THAT(recorder::Seen(), ElementsAre("first 501 1 11 -22", "first 501 256 11 -22",
                                              "first 501 32885 11 -22", "first 501 1024 11 -22"));
}

TEST_F(HotKeyTest, SetHotKey_SameCombinationAnyWindow_TakesEveryEarlierRegistrationOver) {
    Set(kFirstWindow, kVkH, kCtrlShift);
    Set(kSecondWindow, kVkJ, kCtrlShift);
    sim::ClearCalls();

    EXPECT_EQ(Set(kSecondWindow, kVkH, kCtrlShift), 3);

    EXPECT_THAT(sim::Calls(), ElementsAre("UnregisterHotKey 501 1", "RegisterHotKey 502 3 6 72"));
    EXPECT_EQ(VirtualKeys(), (std::vector<std::int32_t>{-1, kVkJ, kVkH}));
    EXPECT_EQ(Remove(1), 0);  // already released
    EXPECT_EQ(sim::PressHotKey(kCtrlShift, kVkH).window, kSecondWindow);
}

TEST_F(HotKeyTest, SetHotKey_Refused_TakesNoIdAndTheTakeOverStays) {
    Set(kFirstWindow, kVkH, kCtrlShift);
    sim::FailNextHotKeyRegistrations(1);

    EXPECT_EQ(Set(kSecondWindow, kVkH, kCtrlShift), 0);
    EXPECT_EQ(gHook.LastHotKeyId, 1);
    EXPECT_EQ(VirtualKeys(), (std::vector<std::int32_t>{-1}));
    EXPECT_EQ(sim::ActiveHotKeyCount(), 0);

    EXPECT_EQ(Set(kSecondWindow, kVkJ, kCtrlShift), 2);
}

TEST_F(HotKeyTest, SetHotKey_RefusedIntoEmptyList_SubclassesNothing) {
    sim::FailNextHotKeyRegistrations(1);

    EXPECT_EQ(Set(kFirstWindow, kVkH, kCtrlShift), 0);

    EXPECT_THAT(*gHook.HotKeyList, IsEmpty());
    EXPECT_THAT(sim::CallsStartingWith("SetWindowLongPtrA"), IsEmpty());
    EXPECT_EQ(Set(kSecondWindow, kVkH, kCtrlShift), 1);
    EXPECT_EQ(sim::WindowProcedureOf(kSecondWindow), Address(HotKeyWindowProc));
}

TEST_F(HotKeyTest, RemoveHotKey_OneId_ReleasedOnceKeepsRecordAndSubclass) {
    Set(kFirstWindow, kVkH, kCtrlShift);
    Set(kSecondWindow, kVkJ, kCtrlShift);
    sim::ClearCalls();

    EXPECT_EQ(Remove(2), 1);
    EXPECT_EQ(Remove(2), 0);  // the platform no longer knows it
    EXPECT_EQ(Remove(1), 1);

    EXPECT_THAT(sim::Calls(), ElementsAre("UnregisterHotKey 502 2", "UnregisterHotKey 502 2",
                                          "UnregisterHotKey 501 1"));
    EXPECT_EQ(VirtualKeys(), (std::vector<std::int32_t>{-1, -1}));
    EXPECT_EQ(sim::WindowProcedureOf(kFirstWindow), Address(HotKeyWindowProc));
    EXPECT_FALSE(sim::PressHotKey(kCtrlShift, kVkH).registered);

    // The list never emptied, so the next registration subclasses nothing.
    EXPECT_EQ(Set(kSecondWindow, kVkH, kCtrlShift), 3);
    EXPECT_EQ(sim::WindowProcedureOf(kSecondWindow), Address(SecondOwn));
}

TEST_F(HotKeyTest, RemoveHotKey_UnknownId_ZeroWithoutAskingThePlatform) {
    Set(kFirstWindow, kVkH, kCtrlShift);
    sim::ClearCalls();

    EXPECT_EQ(Remove(7), 0);
    EXPECT_EQ(Remove(-1), 0);

    EXPECT_THAT(sim::Calls(), IsEmpty());
}

TEST_F(HotKeyTest, RemoveHotKey_All_ReleasesEveryRecordRestoresProcedureIdsContinue) {
    for (const OptionalInt& all : {OptionalInt(), OptionalInt(0)}) {
        Set(kFirstWindow, kVkH, kCtrlShift);
        const std::int32_t released = Set(kSecondWindow, kVkJ, kCtrlShift);
        Remove(released);
        sim::ClearCalls();

        EXPECT_EQ(Remove(all), 1);

        EXPECT_THAT(sim::Calls(),
                    ElementsAre("UnregisterHotKey 501 " + std::to_string(released - 1),
                                "UnregisterHotKey 502 " + std::to_string(released),
                                "SetWindowLongPtrA 501 -4"));
        EXPECT_THAT(*gHook.HotKeyList, IsEmpty());
        EXPECT_EQ(sim::ActiveHotKeyCount(), 0);
        EXPECT_EQ(sim::WindowProcedureOf(kFirstWindow), Address(FirstOwn));
    }
    EXPECT_EQ(gHook.LastHotKeyId, 4);

    EXPECT_EQ(Set(kSecondWindow, kVkH, kCtrlShift), 5);
    EXPECT_EQ(sim::WindowProcedureOf(kSecondWindow), Address(HotKeyWindowProc));
    EXPECT_EQ(gHook.SubclassedWindow, kSecondWindow);
}

TEST_F(HotKeyTest, RemoveHotKey_AllOnEmptyList_OneAndHarmlessRestore) {
    EXPECT_EQ(Remove(), 1);

    EXPECT_THAT(sim::Calls(), ElementsAre("SetWindowLongPtrA 0 -4"));
    EXPECT_EQ(sim::WindowProcedureOf(kFirstWindow), Address(FirstOwn));
}

TEST_F(HotKeyTest, SetHotKey_FirstForWindowZero_ThreadHotKeyAndNoWindowSubclassed) {
    EXPECT_EQ(
        instance.operations->SetHotKey(instance, Optional<platform::Handle>(), kVkH, kCtrlShift),
        1);

    EXPECT_THAT(sim::CallsStartingWith("RegisterHotKey"), ElementsAre("RegisterHotKey 0 1 6 72"));
    EXPECT_EQ(gHook.SubclassedWindow, 0);
    EXPECT_EQ(gHook.PreviousWindowProc, 0);
    const sim::HotKeyPress press = sim::PressHotKey(kCtrlShift, kVkH);
    EXPECT_TRUE(press.registered);
    EXPECT_EQ(press.window, 0);

    // Not until the list is emptied does a window get the replaced procedure.
    Set(kFirstWindow, kVkJ, kCtrlShift);
    EXPECT_EQ(sim::WindowProcedureOf(kFirstWindow), Address(FirstOwn));
    Remove();
    Set(kFirstWindow, kVkJ, kCtrlShift);
    EXPECT_EQ(sim::WindowProcedureOf(kFirstWindow), Address(HotKeyWindowProc));
}

TEST_F(HotKeyTest, Destroy_OnlyReleasedRecords_StillReleasesAllFirstAndRestores) {
    Set(kFirstWindow, kVkH, kCtrlShift);
    Remove(1);
    instance.AddKeyboardSubscriber(recorder::KeyboardA);
    sim::ClearCalls();

    instance.Destroy();

    const std::vector<std::string> calls = sim::Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "UnregisterHotKey 501 1");
    EXPECT_EQ(calls[1], "SetWindowLongPtrA 501 -4");
    EXPECT_EQ(calls[2].rfind("UnhookWindowsHookEx", 0), 0u);
    EXPECT_THAT(*gHook.HotKeyList, IsEmpty());
    EXPECT_EQ(sim::WindowProcedureOf(kFirstWindow), Address(FirstOwn));
}

TEST_F(HotKeyTest, Destroy_EmptyList_SkipsTheHotKeyStep) {
    Set(kFirstWindow, kVkH, kCtrlShift);
    Remove();
    sim::ClearCalls();

    instance.Destroy();

    EXPECT_THAT(sim::Calls(), IsEmpty());
}

TEST_F(HotKeyTest, FreeHookGlobals_WithRecordsLeft_FreesThemWithoutUnregistering) {
    Set(kFirstWindow, kVkH, kCtrlShift);
    sim::ClearCalls();

    FreeHookGlobals();

    EXPECT_EQ(gHook.HotKeyList, nullptr);
    EXPECT_THAT(sim::Calls(), IsEmpty());
    EXPECT_EQ(sim::ActiveHotKeyCount(), 1);
    InitHookGlobals();  // for the fixture's own clean-up
}

}  // namespace
