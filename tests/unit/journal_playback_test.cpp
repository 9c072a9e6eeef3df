// The event player: the journal-playback hook where the platform serves it, SendInput where it
// does not, one event at a time and in call order either way.
#include <string>
#include <vector>

#include "hooks/hook_state.h"
#include "hooks/journal_playback.h"
#include "hooks/serving_delay.h"
#include "tests/sim/sim_playback.h"
#include "tests/sim/sim_timers.h"
#include "tests/unit/hook_test_fixture.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

constexpr std::uint32_t kKeyUpFlag = 0x2;
constexpr std::uint32_t kLeftDown = 0x2, kLeftUp = 0x4, kRightDown = 0x8, kRightUp = 0x10;
constexpr std::uint32_t kMoveAbsolute = 0x1 | 0x4000 | 0x8000;
constexpr std::uint32_t kWheel = 0x800;

std::vector<std::uint32_t> MessagesOf(const std::vector<platform::EVENTMSG>& events) {
    std::vector<std::uint32_t> messages;
    for (const platform::EVENTMSG& event : events)
        messages.push_back(event.message);
    return messages;
}

std::vector<std::string> Describe(const std::vector<platform::SyntheticInput>& inputs) {
    std::vector<std::string> lines;
    for (const platform::SyntheticInput& input : inputs) {
        if (input.type == platform::SyntheticInput::kKeyboard)
            lines.push_back("key " + std::to_string(input.virtualKey) + " scan " +
                            std::to_string(input.scanCode) + " flags " +
                            std::to_string(input.flags));
        else
            lines.push_back("mouse flags " + std::to_string(input.flags) + " data " +
                            std::to_string(input.mouseData));
    }
    return lines;
}

class JournalPlaybackTest : public HookTest {
  protected:
    void Play(platform::Handle window, std::int32_t message, std::int32_t paramL,
              std::int32_t paramH) {
        instance.operations->PlayEvent(instance, window, message, paramL, paramH);
    }
};

TEST_F(JournalPlaybackTest, PlayEvent_HookAsked_HandsStoredEventUntilSkipRemovesHookAndMark) {
    ServingDelay(7);  // so that the event's time is not 0
    const std::uint32_t storedAt = sim::NowMilliseconds();

    Play(0x55, 513, 10, 20);

    EXPECT_THAT(sim::CallsStartingWith("SetWindowsHookExA"),
                ElementsAre("SetWindowsHookExA 1 module=4194304 thread=0"));
    EXPECT_EQ(gHook.PlaybackBusy, 1);
    std::intptr_t result = -1;
    for (int ask = 0; ask < 2; ++ask) {
        const platform::EVENTMSG event = sim::JournalGetNext(&result);
        EXPECT_EQ(event.message, 513u);
        EXPECT_EQ(event.paramL, 10u);
        EXPECT_EQ(event.paramH, 20u);
        EXPECT_EQ(event.time, storedAt);
        EXPECT_EQ(event.hwnd, 0x55);
        EXPECT_EQ(result, 0);  // play it now
    }
    const platform::Handle hook = gHook.PlaybackHook;
    sim::ClearCalls();

    sim::JournalSkip();

    EXPECT_THAT(sim::CallsStartingWith("UnhookWindowsHookEx"),
                ElementsAre("UnhookWindowsHookEx " + std::to_string(hook)));
    EXPECT_THAT(sim::CallsStartingWith("CallNextHookEx"), ElementsAre("CallNextHookEx 0"));
    EXPECT_EQ(sim::InstalledHookCount(sim::kJournalPlayback), 0);
    EXPECT_EQ(gHook.PlaybackBusy, 0);
    EXPECT_EQ(gHook.PlaybackHook, 0);
    EXPECT_EQ(sim::ThreadTimerCount(), 0);
    EXPECT_THAT(sim::SentInputs(), IsEmpty());
}

TEST_F(JournalPlaybackTest, PlayEvent_WhileEventPending_ReturnsOnlyAfterItWasPlayed) {
    sim::SetJournalPlaybackServed(true);

    Play(0, 256, 7745, 30);
    EXPECT_THAT(sim::PlayedByJournal(), IsEmpty());  // returns at once
    Play(0, 257, 7745, 30);

    EXPECT_THAT(MessagesOf(sim::PlayedByJournal()), ElementsAre(256u));
    EXPECT_EQ(gHook.PlaybackBusy, 1);
    gui::ProcessPendingEvents();
    EXPECT_THAT(MessagesOf(sim::PlayedByJournal()), ElementsAre(256u, 257u));
    EXPECT_EQ(sim::InstalledHookCount(sim::kJournalPlayback), 0);
    EXPECT_THAT(sim::SentInputs(), IsEmpty());
}

// An event handler served while a PlayEvent waits may play an event of its own: it waits for the
// pending one, and the outer call's event comes after it.
TEST_F(JournalPlaybackTest, PlayEvent_NestedFromServedEvent_WaitsForPendingAndKeepsOrder) {
    sim::SetJournalPlaybackServed(true);
    Play(0, 513, 1, 1);
    sim::ScheduleInput(0, [this] {
        EXPECT_EQ(gHook.PlaybackBusy, 1);
        Play(0, 516, 3, 3);
        sim::Note("nested returned");
    });

    Play(0, 514, 2, 2);
    gui::ProcessPendingEvents();

    EXPECT_THAT(MessagesOf(sim::PlayedByJournal()), ElementsAre(513u, 516u, 514u));
    EXPECT_EQ(sim::CallsStartingWith("SetWindowsHookExA 1").size(), 3u);
}

// Where the hook installs but is never called (Wine), the player gives up on it after a short
// grant, plays the event with SendInput, and plays every later one that way without waiting.
TEST_F(JournalPlaybackTest, PlayEvent_HookNeverAsked_FallsBackToSendInputOnceThenDirect) {
    instance.operations->SendKey(instance, 65, OptionalInt());
    instance.operations->SendKey(instance, 66, OptionalInt());

    EXPECT_THAT(Describe(sim::SentInputs()),
                ElementsAre("key 65 scan 30 flags 0", "key 65 scan 30 flags 2",
                            "key 66 scan 48 flags 0", "key 66 scan 48 flags 2"));
    EXPECT_EQ(sim::CallsStartingWith("SetWindowsHookExA 1").size(), 1u);
    EXPECT_EQ(sim::InstalledHookCount(sim::kJournalPlayback), 0);
    EXPECT_EQ(gHook.PlaybackBusy, 0);
    EXPECT_EQ(sim::ThreadTimerCount(), 0);
    const std::uint32_t elapsed = sim::NowMilliseconds();
    EXPECT_GE(elapsed, kPlaybackGrantMilliseconds);
    EXPECT_LT(elapsed, kPlaybackGrantMilliseconds + 50);
}

// The last event of an operation is played while the queue is served, even if no later
// PlayEvent comes to wait for it.
TEST_F(JournalPlaybackTest, PlayEvent_LastEventNeverAsked_PlayedByWatchdogWhileServing) {
    Play(0, 257, 7745, 30);
    sim::ScheduleInput(kPlaybackGrantMilliseconds + 100, [] { sim::Note("later"); });
    while (sim::PendingInputCount() > 0)
        gui::ProcessPendingEvents();  // stands in for the message loop

    EXPECT_THAT(Describe(sim::SentInputs()), ElementsAre("key 65 scan 30 flags 2"));
    EXPECT_EQ(sim::InstalledHookCount(sim::kJournalPlayback), 0);
    EXPECT_EQ(gHook.PlaybackBusy, 0);
    EXPECT_EQ(sim::ThreadTimerCount(), 0);
}

TEST_F(JournalPlaybackTest, PlayEvent_HookCannotBeInstalled_PlaysAtOnceWithSendInput) {
    sim::FailNextHookInstallations(1);

    Play(0, 256, 7745, 30);
    Play(0, 257, 7745, 30);

    EXPECT_THAT(Describe(sim::SentInputs()),
                ElementsAre("key 65 scan 30 flags 0", "key 65 scan 30 flags 2"));
    EXPECT_EQ(gHook.PlaybackBusy, 0);
    EXPECT_EQ(sim::CallsStartingWith("SetWindowsHookExA").size(), 1u);
    EXPECT_EQ(sim::NowMilliseconds(), 0u);
}

// An event the platform asked for counts as handed over even when no skip follows (as when the
// user cancels journal playback): the hook goes, the event is not played a second time, and the
// next event tries the hook again.
TEST_F(JournalPlaybackTest, PlayEvent_AskedButNeverSkipped_HookRemovedEventNotReplayed) {
    Play(0, 513, 1, 2);
    sim::JournalGetNext();

    Play(0, 514, 1, 2);

    EXPECT_THAT(sim::SentInputs(), IsEmpty());
    EXPECT_EQ(sim::CallsStartingWith("SetWindowsHookExA 1").size(), 2u);
    EXPECT_EQ(sim::InstalledHookCount(sim::kJournalPlayback), 1);
    EXPECT_EQ(sim::JournalGetNext().message, 514u);
}

TEST_F(JournalPlaybackTest, FreeHookGlobals_PlaybackPending_RemovesHookAndWatchdogFirst) {
    Play(0, 513, 1, 2);
    instance.Destroy();
    EXPECT_EQ(sim::InstalledHookCount(sim::kJournalPlayback), 1);  // Destroy leaves it

    FreeHookGlobals();

    EXPECT_EQ(sim::InstalledHookCount(sim::kJournalPlayback), 0);
    EXPECT_EQ(sim::ThreadTimerCount(), 0);
    EXPECT_EQ(gHook.PlaybackBusy, 0);
    InitHookGlobals();
}

struct SendInputCase {
    std::uint32_t message;
    platform::Point cursor;
    std::vector<std::string> inputs;
};

class SendInputPlayerTest : public JournalPlaybackTest,
                            public ::testing::WithParamInterface<SendInputCase> {};

TEST_P(SendInputPlayerTest, PlayEventBySendInput_Message_SameKeyButtonOrWheelAtPoint) {
    sim::SetCursorPosition(GetParam().cursor);
    platform::EVENTMSG event;
    event.message = GetParam().message;
    event.paramL = GetParam().message < 0x200 ? 7745 : 300;
    event.paramH = GetParam().message < 0x200 ? 30 : 400;

    PlayEventBySendInput(event);

    EXPECT_THAT(Describe(sim::SentInputs()), ElementsAreArray(GetParam().inputs));
}

const platform::Point kAtPoint{300, 400};
const platform::Point kElsewhere{1, 1};
const std::string kMove = std::to_string(kMoveAbsolute);

INSTANTIATE_TEST_SUITE_P(
    Messages, SendInputPlayerTest,
    ::testing::Values(
        SendInputCase{256, kElsewhere, {"key 65 scan 30 flags 0"}},
        SendInputCase{260, kElsewhere, {"key 65 scan 30 flags 0"}},
        SendInputCase{257, kElsewhere, {"key 65 scan 30 flags 2"}},
        SendInputCase{261, kElsewhere, {"key 65 scan 30 flags 2"}},
        SendInputCase{512, kAtPoint, {"mouse flags " + kMove + " data 0"}},
        SendInputCase{513, kAtPoint, {"mouse flags 2 data 0"}},
        SendInputCase{513,
                      kElsewhere,
                      {"mouse flags " + std::to_string(kMoveAbsolute | kLeftDown) + " data 0"}},
        SendInputCase{514, kAtPoint, {"mouse flags 4 data 0"}},
        SendInputCase{515, kAtPoint, {"mouse flags 2 data 0", "mouse flags 4 data 0"}},
        SendInputCase{516, kAtPoint, {"mouse flags 8 data 0"}},
        SendInputCase{517, kAtPoint, {"mouse flags 16 data 0"}},
        SendInputCase{518, kAtPoint, {"mouse flags 8 data 0", "mouse flags 16 data 0"}},
        SendInputCase{519, kAtPoint, {"mouse flags 32 data 0"}},
        SendInputCase{520, kAtPoint, {"mouse flags 64 data 0"}},
        SendInputCase{521, kAtPoint, {"mouse flags 32 data 0", "mouse flags 64 data 0"}},
        SendInputCase{522, kAtPoint, {"mouse flags " + std::to_string(kWheel) + " data 120"}},
        SendInputCase{123, kAtPoint, {}}));

// The normalised absolute position lands on the very pixel, on screens of any size and origin.
TEST_F(JournalPlaybackTest, PlayEventBySendInput_Move_LandsOnExactPixel) {
    const platform::Rect screens[] = {
        {0, 0, 1920, 1080}, {0, 0, 1024, 768}, {-1280, 0, 1920, 1024}, {0, 0, 3, 7}};
    for (const platform::Rect& screen : screens) {
        sim::SetVirtualScreen(screen);
        for (std::int32_t x = screen.left; x < screen.right; x += 37) {
            const std::int32_t y = screen.top + (x - screen.left) % (screen.bottom - screen.top);
            platform::EVENTMSG event;
            event.message = 512;
            event.paramL = static_cast<std::uint32_t>(x);
            event.paramH = static_cast<std::uint32_t>(y);
            PlayEventBySendInput(event);
            platform::Point cursor;
            platform::GetCursorPos(&cursor);
            ASSERT_EQ(cursor.x, x) << "screen width " << screen.right - screen.left;
            ASSERT_EQ(cursor.y, y);
        }
    }
}

}  // namespace
