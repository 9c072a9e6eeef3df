// How the two low-level hook procedures hand events to their subscribers and to the next hook.
#include <string>
#include <vector>

#include "hooks/hook_state.h"
#include "tests/unit/hook_test_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

int foreignCalls = 0;
std::intptr_t ORVANTA_CALLBACK ForeignHookAnswering42(int, std::uintptr_t, std::intptr_t) {
    ++foreignCalls;
    return 42;
}

class HookDispatchTest : public HookTest {
  protected:
    void SetUp() override {
        HookTest::SetUp();
        foreignCalls = 0;
    }
};

TEST_F(HookDispatchTest, KeyboardHookProc_TwoSubscribers_NewestCalledFirstWithKeyAndMessage) {
    instance.AddKeyboardSubscriber(recorder::KeyboardA);
    instance.AddKeyboardSubscriber(recorder::KeyboardB);

    sim::SendKeyboardEvent(65, 256);
    sim::SendKeyboardEvent(65, 257);

    EXPECT_THAT(recorder::Seen(), ElementsAre("B 65 256", "A 65 256", "B 65 257", "A 65 257"));
}

TEST_F(HookDispatchTest, MouseHookProc_TwoSubscribers_NewestCalledFirstWithMessage) {
    instance.AddMouseSubscriber(recorder::MouseA);
    instance.AddMouseSubscriber(recorder::MouseB);

    sim::SendMouseEvent(513);

    EXPECT_THAT(recorder::Seen(), ElementsAre("B 513", "A 513"));
}

// Any non-zero answer swallows, negative ones included, and ends the dispatch.
class SwallowTest : public HookDispatchTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(SwallowTest, KeyboardHookProc_NewerSubscriberAnswersNonZero_OlderNotCalledEventSwallowed) {
    sim::InstallForeignHook(sim::kKeyboardLowLevel, ForeignHookAnswering42);
    instance.AddKeyboardSubscriber(recorder::KeyboardA);
    instance.AddKeyboardSubscriber(recorder::KeyboardB);
    recorder::Results()["B"] = GetParam();

    const sim::EventOutcome outcome = sim::SendKeyboardEvent(81, 256);

    EXPECT_THAT(recorder::Seen(), ElementsAre("B 81 256"));
    EXPECT_EQ(outcome.result, 1);
    EXPECT_FALSE(outcome.delivered);
    EXPECT_EQ(foreignCalls, 0);
}

TEST_P(SwallowTest, MouseHookProc_NewerSubscriberAnswersNonZero_OlderNotCalledNotPassedOn) {
    sim::InstallForeignHook(sim::kMouseLowLevel, ForeignHookAnswering42);
    instance.AddMouseSubscriber(recorder::MouseA);
    instance.AddMouseSubscriber(recorder::MouseB);
    recorder::Results()["B"] = GetParam();

    const sim::EventOutcome outcome = sim::SendMouseEvent(512);

    EXPECT_THAT(recorder::Seen(), ElementsAre("B 512"));
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(foreignCalls, 0);
    EXPECT_THAT(sim::CallsStartingWith("CallNextHookEx"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(NonZeroAnswers, SwallowTest, ::testing::Values(1, -1, 2, -2147483647 - 1));

TEST_F(HookDispatchTest, KeyboardHookProc_OlderSubscriberSwallows_NewerStillCalledFirst) {
    instance.AddKeyboardSubscriber(recorder::KeyboardA);
    instance.AddKeyboardSubscriber(recorder::KeyboardB);
    recorder::Results()["A"] = 1;

    EXPECT_EQ(sim::SendKeyboardEvent(70, 256).result, 1);
    EXPECT_THAT(recorder::Seen(), ElementsAre("B 70 256", "A 70 256"));
}

// An unswallowed key is delivered on the strength of the 0 alone: the keyboard procedure never
// hands it to the next hook, unlike the mouse procedure.
TEST_F(HookDispatchTest, KeyboardHookProc_NoneSwallows_ReturnsZeroWithoutNextHook) {
    sim::InstallForeignHook(sim::kKeyboardLowLevel, ForeignHookAnswering42);
    instance.AddKeyboardSubscriber(recorder::KeyboardA);
    sim::ClearCalls();

    const sim::EventOutcome outcome = sim::SendKeyboardEvent(65, 256);

    EXPECT_EQ(outcome.result, 0);
    EXPECT_TRUE(outcome.delivered);
    EXPECT_EQ(foreignCalls, 0);
    EXPECT_THAT(sim::CallsStartingWith("CallNextHookEx"), IsEmpty());
}

TEST_F(HookDispatchTest, MouseHookProc_NoneSwallows_ReturnsNextHookResult) {
    sim::InstallForeignHook(sim::kMouseLowLevel, ForeignHookAnswering42);
    instance.AddMouseSubscriber(recorder::MouseA);

    const sim::EventOutcome outcome = sim::SendMouseEvent(512);

    EXPECT_EQ(outcome.result, 42);
    EXPECT_EQ(foreignCalls, 1);
    EXPECT_THAT(sim::CallsStartingWith("CallNextHookEx"),
                ElementsAre("CallNextHookEx " + std::to_string(gHook.MouseHook)));
}

TEST_F(HookDispatchTest, MouseHookProc_NoneSwallowsAtChainEnd_ReturnsSystemAnswer) {
    instance.AddMouseSubscriber(recorder::MouseA);

    const sim::EventOutcome outcome = sim::SendMouseEvent(514);

    EXPECT_EQ(outcome.result, 0);
    EXPECT_TRUE(outcome.reachedChainEnd);
    EXPECT_TRUE(outcome.delivered);
}

class OtherCodeTest : public HookDispatchTest, public ::testing::WithParamInterface<int> {};

TEST_P(OtherCodeTest, BothProcs_CodeNotZero_NoSubscriberCalledNextHookAnswers) {
    sim::InstallForeignHook(sim::kKeyboardLowLevel, ForeignHookAnswering42);
    sim::InstallForeignHook(sim::kMouseLowLevel, ForeignHookAnswering42);
    instance.AddKeyboardSubscriber(recorder::KeyboardA);
    instance.AddMouseSubscriber(recorder::MouseA);
    recorder::Results()["A"] = 1;

    EXPECT_EQ(sim::SendKeyboardEvent(65, 256, GetParam()).result, 42);
    EXPECT_EQ(sim::SendMouseEvent(513, GetParam()).result, 42);

    EXPECT_THAT(recorder::Seen(), IsEmpty());
    EXPECT_EQ(foreignCalls, 2);
}

INSTANTIATE_TEST_SUITE_P(Codes, OtherCodeTest, ::testing::Values(1, 3, -1));

TEST_F(HookDispatchTest, KeyboardHookProc_SystemKeys_ReachSubscribers) {
    instance.AddKeyboardSubscriber(recorder::KeyboardA);

    for (int message : {256, 257, 260, 261})
        sim::SendKeyboardEvent(18, message);

    EXPECT_THAT(recorder::Seen(), ElementsAre("A 18 256", "A 18 257", "A 18 260", "A 18 261"));
}

TEST_F(HookDispatchTest, MouseHookProc_EveryMessage_ReachesSubscribers) {
    instance.AddMouseSubscriber(recorder::MouseA);

    // Moves, both buttons, the middle button, the wheel and the extra buttons alike.
    for (int message : {512, 513, 514, 516, 517, 519, 520, 522, 523, 526})
        sim::SendMouseEvent(message);

    EXPECT_THAT(recorder::Seen(), ElementsAre("A 512", "A 513", "A 514", "A 516", "A 517", "A 519",
                                              "A 520", "A 522", "A 523", "A 526"));
}

// A subscriber that empties the list mid-dispatch: the older subscribers are no longer there to
// call, and the dispatch must not reach past the list.
std::int32_t ORVANTA_CALLBACK RemovesKeyboardHook(std::int32_t, std::int32_t) {
    recorder::Seen().push_back("remover");
    HOOK类 other;
    other.RemoveKeyboardHook();
    return 0;
}

TEST_F(HookDispatchTest, KeyboardHookProc_SubscriberEmptiesList_DispatchStops) {
    instance.AddKeyboardSubscriber(recorder::KeyboardA);
    instance.AddKeyboardSubscriber(recorder::KeyboardB);
    instance.AddKeyboardSubscriber(RemovesKeyboardHook);

    EXPECT_EQ(sim::SendKeyboardEvent(65, 256).result, 0);

    EXPECT_THAT(recorder::Seen(), ElementsAre("remover"));
}

}  // namespace
