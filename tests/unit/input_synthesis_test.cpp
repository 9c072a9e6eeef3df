// The senders: which events each hands to PlayEvent, through the instance's table, in what order
// and with which parameters.
#include <string>
#include <vector>

#include "hooks/hook_state.h"
#include "tests/sim/sim_playback.h"
#include "tests/sim/sim_timers.h"
#include "tests/unit/hook_test_fixture.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

struct PlayedCall {
    platform::Handle window;
    std::int32_t message, paramL, paramH;
    std::uint32_t at;
    bool operator==(const PlayedCall& o) const {
        return window == o.window && message == o.message && paramL == o.paramL &&
               paramH == o.paramH;
    }
};

std::vector<PlayedCall>& Played() {
    static std::vector<PlayedCall> calls;
    return calls;
}
std::function<void()>& AfterEachPlay() {
    static std::function<void()> action;
    return action;
}

void RecordingPlayEvent(HOOK类&, platform::Handle window, std::int32_t message, std::int32_t paramL,
                        std::int32_t paramH) {
    Played().push_back(PlayedCall{window, message, paramL, paramH, sim::NowMilliseconds()});
    if (AfterEachPlay())
        AfterEachPlay()();
}

std::vector<std::int32_t> Messages() {
    std::vector<std::int32_t> messages;
    for (const PlayedCall& call : Played())
        messages.push_back(call.message);
    return messages;
}

// The senders run against a copy of the class's table whose PlayEvent records, which shows that
// they reach PlayEvent through the instance's table.
class InputSynthesisTest : public HookTest {
  protected:
    void SetUp() override {
        HookTest::SetUp();
        Played().clear();
        AfterEachPlay() = nullptr;
        table = HookClassOperations();
        table.PlayEvent = RecordingPlayEvent;
        instance.operations = &table;
    }
    void TearDown() override {
        instance.operations = &HookClassOperations();
        HookTest::TearDown();
    }

    HookOperations table;
};

constexpr std::int32_t kVkA = 65, kScanA = 30, kKeyA = 7745;

struct SendKeyCase {
    OptionalInt kind;
    std::vector<std::int32_t> messages;
};

class SendKeyKindTest : public InputSynthesisTest,
                        public ::testing::WithParamInterface<SendKeyCase> {};

TEST_P(SendKeyKindTest, SendKey_Kind_PlaysPressAndOrReleaseWithKeyParameters) {
    instance.operations->SendKey(instance, kVkA, GetParam().kind);

    std::vector<PlayedCall> expected;
    for (std::int32_t message : GetParam().messages)
        expected.push_back(PlayedCall{0, message, kKeyA, kScanA, 0});
    EXPECT_THAT(Played(), ElementsAreArray(expected));
    EXPECT_THAT(sim::CallsStartingWith("MapVirtualKeyA"), ::testing::Each("MapVirtualKeyA 65 0"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SendKeyKindTest,
                         ::testing::Values(SendKeyCase{OptionalInt(), {256, 257}},
                                           SendKeyCase{0, {256, 257}}, SendKeyCase{1, {256, 257}},
                                           SendKeyCase{2, {256, 257}}, SendKeyCase{5, {256, 257}},
                                           SendKeyCase{-1, {256, 257}}, SendKeyCase{3, {256}},
                                           SendKeyCase{4, {257}}));

TEST_F(InputSynthesisTest, SendKey_CodeAbove255_PlaysItsLowByte) {
    instance.operations->SendKey(instance, 0x100 + kVkA, 3);
    EXPECT_THAT(Played(), ElementsAre(PlayedCall{0, 256, kKeyA, kScanA, 0}));
}

TEST_F(InputSynthesisTest,
       SendKeyCombination_OnlyFirstModifier_PressesPauseThenReleasesInSameOrder) {
    const std::int32_t ctrl = 17, ctrlScan = 29, ctrlKey = 17 + 256 * 29;
    instance.operations->SendKeyCombination(instance, kVkA, ctrl, OptionalInt(), OptionalInt());

    EXPECT_THAT(Played(), ElementsAre(PlayedCall{0, 260, ctrlKey, ctrlScan, 0},
                                      PlayedCall{0, 256, kKeyA, kScanA, 0},
                                      PlayedCall{0, 257, ctrlKey, ctrlScan, 0},
                                      PlayedCall{0, 257, kKeyA, kScanA, 0}));
    EXPECT_EQ(Played()[2].at - Played()[1].at, 50u);
    EXPECT_THAT(sim::CallsStartingWith("SetWaitableTimer"),
                ElementsAre("SetWaitableTimer -500000 period=0 routine=NULL resume=0"));
}

TEST_F(InputSynthesisTest, SendKeyCombination_ThreeModifiers_ThirdFirstAndReleasesNotReversed) {
    instance.operations->SendKeyCombination(instance, kVkA, 17, 16, 18);

    EXPECT_THAT(Messages(), ElementsAre(260, 260, 260, 256, 257, 257, 257, 257));
    std::vector<std::int32_t> keys;
    for (const PlayedCall& call : Played())
        keys.push_back(call.paramL & 0xFF);
    EXPECT_THAT(keys, ElementsAre(18, 16, 17, kVkA, 18, 16, 17, kVkA));
}

TEST_F(InputSynthesisTest, SendKeyCombination_FirstModifierZero_StillPlayedAsKeyZero) {
    instance.operations->SendKeyCombination(instance, kVkA, 0, 0, OptionalInt());
    EXPECT_THAT(Played(),
                ElementsAre(PlayedCall{0, 260, 0, 0, 0}, PlayedCall{0, 256, kKeyA, kScanA, 0},
                            PlayedCall{0, 257, 0, 0, 0}, PlayedCall{0, 257, kKeyA, kScanA, 0}));
}

TEST_F(InputSynthesisTest, SendMouseMove_WithAndWithoutWindow_MovesToScreenOrClientPoint) {
    sim::AddWindow(0x77, platform::Rect{100, 200, 500, 600});

    instance.operations->SendMouseMove(instance, Optional<platform::Handle>(), 30, 40);
    instance.operations->SendMouseMove(instance, Optional<platform::Handle>(0), 31, 41);
    instance.operations->SendMouseMove(instance, Optional<platform::Handle>(0x77), 32, 42);

    EXPECT_THAT(Played(), ElementsAre(PlayedCall{0, 512, 30, 40, 0}, PlayedCall{0, 512, 31, 41, 0},
                                      PlayedCall{0, 512, 132, 242, 0}));
    EXPECT_THAT(sim::CallsStartingWith("ClientToScreen"), ElementsAre("ClientToScreen 119"));
}

struct ClickCase {
    OptionalInt button;
    OptionalInt kind;
    std::vector<std::int32_t> messages;
};

class SendMouseClickTableTest : public InputSynthesisTest,
                                public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SendMouseClickTableTest, SendMouseClick_ButtonAndKind_PlaysTableMessagesAtCursor) {
    sim::AddWindow(0x66, platform::Rect{0, 0, 800, 600});
    sim::SetCursorPosition(platform::Point{70, 80});

    instance.operations->SendMouseClick(instance, GetParam().button, GetParam().kind);

    std::vector<PlayedCall> expected;
    for (std::int32_t message : GetParam().messages)
        expected.push_back(PlayedCall{0x66, message, 70, 80, 0});
    EXPECT_THAT(Played(), ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendMouseClickTableTest,
    ::testing::Values(
        ClickCase{OptionalInt(), OptionalInt(), {513, 514}}, ClickCase{0, 0, {513, 514}},
        ClickCase{1, 1, {513, 514}}, ClickCase{1, 2, {513, 514, 515}}, ClickCase{1, 3, {513}},
        ClickCase{1, 4, {514}}, ClickCase{1, 5, {}}, ClickCase{0, -1, {}},
        ClickCase{2, 0, {516, 517, 123}}, ClickCase{2, 1, {516, 517, 123}},
        ClickCase{2, 2, {516, 517, 518, 123}}, ClickCase{2, 3, {516, 123}},
        ClickCase{2, 4, {517, 123}}, ClickCase{2, 9, {123}}, ClickCase{3, 0, {519, 520}},
        ClickCase{3, 1, {519, 520}}, ClickCase{3, 2, {519, 520, 521}}, ClickCase{3, 3, {519}},
        ClickCase{3, 4, {520}}, ClickCase{3, 7, {}}, ClickCase{4, 0, {522}}, ClickCase{4, 2, {522}},
        ClickCase{4, 99, {522}}, ClickCase{5, OptionalInt(), {522}}, ClickCase{5, 4, {522}},
        ClickCase{6, 0, {}}, ClickCase{-1, 0, {}}));

// The window is taken once, before the first event; each event reads the cursor afresh.
TEST_F(InputSynthesisTest, SendMouseClick_CursorMovesBetweenEvents_WindowKeptPositionsFresh) {
    sim::AddWindow(0x66, platform::Rect{0, 0, 100, 100});
    sim::AddWindow(0x67, platform::Rect{100, 0, 200, 100});
    sim::SetCursorPosition(platform::Point{10, 10});
    int moves = 0;
    AfterEachPlay() = [&] { sim::SetCursorPosition(platform::Point{150 + ++moves, 20}); };

    instance.operations->SendMouseClick(instance, 2, 0);

    EXPECT_THAT(Played(),
                ElementsAre(PlayedCall{0x66, 516, 10, 10, 0}, PlayedCall{0x66, 517, 151, 20, 0},
                            PlayedCall{0x66, 123, 152, 20, 0}));
    EXPECT_EQ(sim::CallsStartingWith("WindowFromPoint").size(), 1u);
    EXPECT_EQ(sim::CallsStartingWith("GetCursorPos").size(), 4u);
}

TEST_F(InputSynthesisTest, SendMouseClick_NoWindowUnderCursor_PlaysWithWindowZero) {
    sim::SetCursorPosition(platform::Point{5, 6});
    instance.operations->SendMouseClick(instance, 3, 3);
    EXPECT_THAT(Played(), ElementsAre(PlayedCall{0, 519, 5, 6, 0}));
}

}  // namespace
