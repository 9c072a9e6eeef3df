// Mouse mirroring on the simulated desktop: what the subscriber reads and stores at every event,
// which events start a broadcast, and what the broadcast threads call on which records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/app_globals.h"
#include "app/mirroring.h"
#include "tests/sim/sim_com.h"
#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_scheduling.h"
#include "tests/unit/mirroring_fixture.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// The calls made on the given objects, in the order made: what one target received.
std::vector<std::string> CallsOn(const std::vector<std::string>& calls, std::set<int> objects) {
    std::vector<std::string> on;
    for (const std::string& call : calls) {
        const int object = std::stoi(call.substr(std::string("CallMethod ").size()));
        if (objects.count(object) != 0)
            on.push_back(call);
    }
    return on;
}

constexpr int kMove = 512, kLeftDown = 513, kLeftUp = 514, kRightDown = 516, kRightUp = 517;
constexpr int kMiddleDown = 519, kMiddleUp = 520, kWheel = 522, kSideButtonDown = 523;
constexpr int kHorizontalWheel = 526;

using MouseMirroringTest = MirroringTest;

// The subscriber's own platform queries, with the thread starts, in order; the varying parts of
// the lines (rectangle handles, tickets) are cut off.
std::vector<std::string> SubscriberSteps() {
    std::vector<std::string> steps;
    for (const std::string& call : sim::Calls()) {
        const std::string name = call.substr(0, call.find(' '));
        if (name == "GetCursorPos" || name == "WindowUnderPointer" || name == "WindowAtPoint" ||
            name == "GetWindowRect" || name == "StartThread")
            steps.push_back(name);
    }
    return steps;
}

TEST_F(MouseMirroringTest, HookEvent_EachMessage_QueriesInOrderAndStartsOnlyAtItsOwnTest) {
    ListBindAndSync();
    struct Case {
        int message;
        int passingTest;  // 1 to 5, or 0 when no test passes
    };
    const Case cases[] = {{kMove, 1},           {kLeftDown, 2}, {kLeftUp, 3},
                          {kRightDown, 4},      {kRightUp, 5},  {kMiddleDown, 0},
                          {kMiddleUp, 0},       {kWheel, 0},    {kSideButtonDown, 0},
                          {kHorizontalWheel, 0}};
    for (const Case& c : cases) {
        sim::JoinThreads();
        sim::ClearCalls();

        const sim::EventOutcome outcome = MouseEvent(c.message, kMaster);

        std::vector<std::string> expected = {"WindowAtPoint", "GetWindowRect"};
        for (int test = 1; test <= 5; ++test) {
            expected.push_back("WindowAtPoint");
            if (test == c.passingTest)
                expected.push_back("StartThread");
        }
        EXPECT_THAT(SubscriberSteps(), ElementsAreArray(expected)) << "message " << c.message;
        EXPECT_TRUE(outcome.delivered) << "message " << c.message;
        EXPECT_TRUE(outcome.reachedChainEnd) << "message " << c.message;
    }
}

TEST_F(MouseMirroringTest, HookEvent_FiveMessagesOverMaster_EachReachesRecordsTwoAndUpOnly) {
    ListBindAndSync();
    sim::UserSetsText(编辑框1, "0");
    sim::UserSetsText(编辑框2, "0");
    struct Case {
        int message;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {kMove, {"CallMethod 2 MoveTo 50 30", "CallMethod 3 MoveTo 50 30"}},
        {kLeftDown, {"CallMethod 2 LeftDown", "CallMethod 3 LeftDown"}},
        {kLeftUp, {"CallMethod 2 LeftUp", "CallMethod 3 LeftUp"}},
        {kRightDown, {"CallMethod 2 RightDown", "CallMethod 3 RightDown"}},
        {kRightUp, {"CallMethod 2 RightUp", "CallMethod 3 RightUp"}},
        {kMiddleDown, {}},
        {kMiddleUp, {}},
        {kWheel, {}},
        {kHorizontalWheel, {}},
    };
    for (const Case& c : cases) {
        MirroredCalls();  // only this case's calls count
        MouseEvent(c.message, kMaster, {150, 150});
        EXPECT_THAT(MirroredCalls(), ElementsAreArray(c.calls)) << "message " << c.message;
    }
}

TEST_F(MouseMirroringTest, HookEvent_AnyWindowUnderPointer_StoresOffsetsFromItsRectangle) {
    ListBindAndSync();
    struct Case {
        platform::Handle under;
        platform::Point cursor;
        std::int32_t offsetX, offsetY;
    };
    const Case cases[] = {
        {kMaster, {150, 170}, 50, 50}, {kSecond, {610, 125}, 10, 5},
        {kThird, {90, 490}, -10, -10},  // left of and above the window: negative offsets
        {12345, {70, 80}, 70, 80},      // no rectangle: the offsets are the cursor position
        {0, {-5, 7}, -5, 7},
    };
    for (const Case& c : cases) {
        MouseEvent(kSideButtonDown, c.under, c.cursor);
        EXPECT_EQ(CursorPos->x, c.cursor.x);
        EXPECT_EQ(CursorPos->y, c.cursor.y);
        EXPECT_EQ(CursorOffsetX.load(), c.offsetX) << "window " << c.under;
        EXPECT_EQ(CursorOffsetY.load(), c.offsetY) << "window " << c.under;
    }
    EXPECT_THAT(MirroredCalls(), IsEmpty());
}

TEST_F(MouseMirroringTest, HookEvent_PointerOverAnotherListedWindow_MirrorsNothing) {
    ListBindAndSync();
    for (platform::Handle under : {kSecond, kThird, kElsewhere, platform::Handle{0}})
        for (int message : {kMove, kLeftDown, kLeftUp, kRightDown, kRightUp})
            MouseEvent(message, under);

    EXPECT_THAT(sim::CallsStartingWith("StartThread"), IsEmpty());
    EXPECT_THAT(MirroredCalls(), IsEmpty());
}

TEST_F(MouseMirroringTest, MoveTo_StoredOffsetsAndBoxes_SendsTheirSums) {
    ListBindAndSync();
    sim::UserSetsText(编辑框1, "10");
    sim::UserSetsText(编辑框2, "5");

    MouseEvent(kMove, kMaster, {200, 160});  // 100 and 40 from the master's corner

    EXPECT_THAT(MirroredCalls(),
                ElementsAre("CallMethod 2 MoveTo 110 45", "CallMethod 3 MoveTo 110 45"));
}

TEST_F(MouseMirroringTest, MoveTo_BoxesEditedOrNewerEventDuringBroadcast_LaterRecordsGetNewValues) {
    ListBindAndSync();
    sim::UserSetsText(编辑框1, "10");
    sim::UserSetsText(编辑框2, "5");
    // The first call of the broadcast is held until the GUI thread has changed the box and
    // stored a newer event's offsets.
    std::promise<void> firstCallMade, changed;
    std::shared_future<void> changedFuture = changed.get_future().share();
    std::atomic<int> calls{0};
    sim::SetMethodHook([&](gui::ObjectRef, const std::string& method) {
        if (method == "MoveTo" && calls++ == 0) {
            firstCallMade.set_value();
            changedFuture.wait();
        }
    });

    MouseEvent(kMove, kMaster, {200, 160});
    firstCallMade.get_future().wait();
    sim::UserSetsText(编辑框1, "-20");
    MouseEvent(kSideButtonDown, kElsewhere, {3, 4});
    changed.set_value();

    EXPECT_THAT(MirroredCalls(),
                ElementsAre("CallMethod 2 MoveTo 110 45", "CallMethod 3 MoveTo -17 9"));
}

TEST_F(MouseMirroringTest, MoveTo_BoxTexts_ConvertedByTheIntegerConversion) {
    ListBindAndSync();
    // A text that is not a whole decimal number counts as 0.
    struct Case {
        const char* x;
        const char* y;
        const char* call;
    };
    const Case cases[] = {
        {"", "", "CallMethod 2 MoveTo 50 30"},
        {"-7", "+3", "CallMethod 2 MoveTo 43 33"},
        {"abc", "12abc", "CallMethod 2 MoveTo 50 30"},
        {"2147483647", "0", "CallMethod 2 MoveTo -2147483599 30"},  // wraps, as the machine adds
    };
    for (const Case& c : cases) {
        sim::UserSetsText(编辑框1, c.x);
        sim::UserSetsText(编辑框2, c.y);
        MirroredCalls();  // only this case's calls count
        MouseEvent(kMove, kMaster, {150, 150});
        const std::vector<std::string> calls = MirroredCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), c.call) << "boxes '" << c.x << "' '" << c.y << "'";
    }
}

TEST_F(MouseMirroringTest, MouseSync_PressedTwice_OneThreadPerEvent) {
    ListBindAndSync();
    PressMouseSync();

    MouseEvent(kLeftDown, kMaster);

    EXPECT_EQ(sim::CallsStartingWith("StartThread").size(), 1u);
    EXPECT_THAT(MirroredCalls(), ElementsAre("CallMethod 2 LeftDown", "CallMethod 3 LeftDown"));
}

TEST_F(MouseMirroringTest, MouseSync_FirstInstallationFailed_SecondPressListsTwiceAndInstalls) {
    List({kMaster, kSecond});
    PublishRecordsForRows();
    sim::FailNextHookInstallations(1);
    PressMouseSync();
    MouseEvent(kLeftDown, kMaster);
    EXPECT_THAT(MirroredCalls(), IsEmpty()) << "no hook, no mirroring";

    PressMouseSync();
    MouseEvent(kLeftDown, kMaster);

    EXPECT_THAT(MirroredCalls(), ElementsAre("CallMethod 2 LeftDown", "CallMethod 2 LeftDown"));
}

TEST_F(MouseMirroringTest, MouseSync_LooksAtNothingButTheHook) {
    sim::ClearCalls();
    PressMouseSync();
    EXPECT_THAT(sim::Calls(), ElementsAre(::testing::StartsWith("GetModuleHandleA"),
                                          ::testing::StartsWith("SetWindowsHookExA 14")));
    EXPECT_THAT(sim::ObjectCalls(), IsEmpty());
}

TEST_F(MouseMirroringTest, Records_RowsDeletedSinceBindAll_MasterByRowOneRecordsByPosition) {
    ListBindAndSync();
    sim::UserSelectsRow(超级列表框1, 0);
    sim::RaiseEvent(按钮1, gui::EventKind::Clicked);  // rows now: second, third

    MouseEvent(kLeftDown, kMaster);
    EXPECT_THAT(MirroredCalls(), IsEmpty()) << "the old master is no longer row 1";

    MouseEvent(kLeftDown, kSecond);
    EXPECT_THAT(MirroredCalls(), ElementsAre("CallMethod 2 LeftDown"))
        << "record 2 for row 2, and no record past the row count";
}

TEST_F(MouseMirroringTest, Records_RowsWithoutRecordOrRecordsWithoutObject_GetNoCall) {
    List({kMaster, kSecond, kThird});
    PublishRecordsForRows(3);
    PressMouseSync();
    List({kElsewhere, kElsewhere});  // rows 4 and 5 have no record

    MouseEvent(kRightDown, kMaster);

    EXPECT_THAT(MirroredCalls(), ElementsAre("CallMethod 2 RightDown"));
}

TEST_F(MouseMirroringTest, Records_NoBindAllYet_NothingCalled) {
    List({kMaster, kSecond});
    PressMouseSync();

    MouseEvent(kLeftDown, kMaster);

    EXPECT_EQ(sim::CallsStartingWith("StartThread").size(), 1u);
    EXPECT_THAT(MirroredCalls(), IsEmpty());
}

TEST_F(MouseMirroringTest, Records_OnlyMasterOrEmptyList_BroadcastsCallNothing) {
    List({kMaster});
    PublishRecordsForRows();
    PressMouseSync();
    MouseEvent(kLeftDown, kMaster);
    EXPECT_EQ(sim::CallsStartingWith("StartThread").size(), 1u);
    EXPECT_THAT(MirroredCalls(), IsEmpty());

    // With no row, row 1 reads as the empty text, which is 0: the pointer over no window matches.
    sim::UserSelectsRow(超级列表框1, 0);
    sim::RaiseEvent(按钮1, gui::EventKind::Clicked);
    sim::ClearCalls();
    MouseEvent(kLeftDown, 0);
    EXPECT_EQ(sim::CallsStartingWith("StartThread").size(), 1u);
    EXPECT_THAT(MirroredCalls(), IsEmpty());
}

TEST_F(MouseMirroringTest, Records_BindAllStoppedAtModeCheckOrBindFailed_StillCalled) {
    List({kMaster, kSecond, kThird});
    sim::UserSetsText(组合框2, "");
    BindAll();  // stopped at the mode check: objects 1 to 3, none bound
    PressMouseSync();
    MouseEvent(kLeftUp, kMaster);
    EXPECT_THAT(MirroredCalls(), ElementsAre("CallMethod 2 LeftUp", "CallMethod 3 LeftUp"));

    sim::UserSetsText(组合框2, "windows");
    sim::SetMethodResult("BindWindow", 0);
    BindAll();  // objects 4 to 6, every bind failed
    MouseEvent(kLeftUp, kMaster);
    EXPECT_THAT(MirroredCalls(), ElementsAre("CallMethod 5 LeftUp", "CallMethod 6 LeftUp"));
}

TEST_F(MouseMirroringTest, UnbindAll_ThenEvents_NothingUntilSyncPressedAgain) {
    ListBindAndSync();
    UnbindAll();
    MouseEvent(kLeftDown, kMaster);
    EXPECT_THAT(MirroredCalls(), IsEmpty());

    PressMouseSync();
    MouseEvent(kLeftDown, kMaster);

    EXPECT_THAT(MirroredCalls(), ElementsAre("CallMethod 2 LeftDown", "CallMethod 3 LeftDown"));
}

// Threads started newest first: without turns the later event would reach the targets first.
TEST_F(MouseMirroringTest, Order_ThreadsRunNewestFirst_EachTargetGetsEventOrder) {
    ListBindAndSync();
    sim::UserSetsText(编辑框1, "0");
    sim::UserSetsText(编辑框2, "0");
    sim::HoldThreadStarts(true);
    MouseEvent(kLeftDown, kMaster);
    MouseEvent(kMove, kMaster);
    MouseEvent(kLeftUp, kMaster);
    MouseEvent(kRightDown, kMaster);
    MouseEvent(kRightUp, kMaster);

    sim::RunHeldThreadsNewestFirst();
    sim::JoinThreads();

    for (gui::ObjectRef object : {2, 3}) {
        const std::string prefix = "CallMethod " + std::to_string(object) + " ";
        EXPECT_THAT(sim::ObjectCallsStartingWith(prefix),
                    ElementsAre(prefix + "LeftDown", prefix + "MoveTo 50 30", prefix + "LeftUp",
                                prefix + "RightDown", prefix + "RightUp"));
    }
}

TEST_F(MouseMirroringTest, Order_ThreadStartFails_LaterBroadcastsNotHeldUp) {
    ListBindAndSync();
    sim::HoldThreadStarts(true);
    MouseEvent(kLeftDown, kMaster);
    sim::FailNextThreadStarts(1);
    MouseEvent(kLeftUp, kMaster);  // not mirrored: its thread never started
    MouseEvent(kRightDown, kMaster);
    sim::FailNextThreadStarts(1);
    MouseEvent(kRightUp, kMaster);

    sim::RunHeldThreadsNewestFirst();

    // Broadcasts overlap on different targets; each target gets the events in their order.
    const std::vector<std::string> calls = MirroredCalls();
    EXPECT_THAT(calls, UnorderedElementsAre("CallMethod 2 LeftDown", "CallMethod 3 LeftDown",
                                            "CallMethod 2 RightDown", "CallMethod 3 RightDown"));
    EXPECT_THAT(CallsOn(calls, {2}),
                ElementsAre("CallMethod 2 LeftDown", "CallMethod 2 RightDown"));
    EXPECT_THAT(CallsOn(calls, {3}),
                ElementsAre("CallMethod 3 LeftDown", "CallMethod 3 RightDown"));
    // Later broadcasts still get their turn.
    sim::HoldThreadStarts(false);
    MouseEvent(kLeftUp, kMaster);
    EXPECT_THAT(MirroredCalls(), ElementsAre("CallMethod 2 LeftUp", "CallMethod 3 LeftUp"));
}

TEST_F(MouseMirroringTest, Lifetime_BindAllDuringBroadcast_OldObjectsLiveUntilItEnds) {
    ListBindAndSync();
    std::promise<void> firstCallMade, rebound;
    std::shared_future<void> reboundFuture = rebound.get_future().share();
    std::atomic<int> calls{0};
    sim::SetMethodHook([&](gui::ObjectRef, const std::string& method) {
        if (method == "LeftDown" && calls++ == 0) {
            firstCallMade.set_value();
            reboundFuture.wait();
        }
    });

    MouseEvent(kLeftDown, kMaster);
    firstCallMade.get_future().wait();
    PublishRecordsForRows();  // objects 4, 5, 6 replace 1, 2, 3, as bind-all does
    rebound.set_value();
    MouseEvent(kLeftDown, kMaster);

    // Record 2's target gets the old object's call, then the new one's; so does record 3's.
    const std::vector<std::string> mirrored = MirroredCalls();
    EXPECT_THAT(mirrored, UnorderedElementsAre("CallMethod 2 LeftDown", "CallMethod 3 LeftDown",
                                               "CallMethod 5 LeftDown", "CallMethod 6 LeftDown"));
    EXPECT_THAT(CallsOn(mirrored, {2, 5}),
                ElementsAre("CallMethod 2 LeftDown", "CallMethod 5 LeftDown"));
    EXPECT_THAT(CallsOn(mirrored, {3, 6}),
                ElementsAre("CallMethod 3 LeftDown", "CallMethod 6 LeftDown"));
    EXPECT_THAT(sim::ObjectViolations(), IsEmpty());
    EXPECT_EQ(sim::LiveObjects(), 3);
}

TEST_F(MouseMirroringTest, Lifetime_ExitWithHundredsOfBroadcastsWaiting_NoCallOnReleasedObject) {
    ListBindAndSync();
    sim::HoldThreadStarts(true);
    for (int i = 0; i < 100; ++i) {
        MouseEvent(kMove, kMaster, {150 + i, 150});
        MouseEvent(i % 2 ? kLeftUp : kLeftDown, kMaster);
    }

    Exit();
    sim::RunHeldThreadsNewestFirst();
    sim::JoinThreads();

    EXPECT_THAT(sim::ObjectViolations(), IsEmpty());
    EXPECT_EQ(sim::LiveObjects(), 0);
}

TEST_F(MouseMirroringTest, Lifetime_ExitWhileBroadcastMidCall_ObjectsReleasedAfterItEnds) {
    ListBindAndSync();
    std::promise<void> firstCallMade, exited;
    std::shared_future<void> exitedFuture = exited.get_future().share();
    std::atomic<int> calls{0};
    sim::SetMethodHook([&](gui::ObjectRef, const std::string&) {
        if (calls++ == 0) {
            firstCallMade.set_value();
            exitedFuture.wait();
        }
    });

    MouseEvent(kRightDown, kMaster);
    firstCallMade.get_future().wait();
    Exit();
    const int liveWhileRunning = sim::LiveObjects();
    exited.set_value();
    sim::JoinThreads();

    EXPECT_GT(liveWhileRunning, 0);
    EXPECT_EQ(sim::LiveObjects(), 0);
    EXPECT_THAT(sim::ObjectViolations(), IsEmpty());
}

}  // namespace
