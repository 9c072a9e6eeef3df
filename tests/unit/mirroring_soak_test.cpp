// A randomised soak of the whole application on the simulated desktop: picks, deletions, edits of
// the offset boxes, bind-all with failures, unbind-all, both sync buttons, and mouse and key events
// over the master and elsewhere while broadcast threads run, ending with the exit clean-up while
// broadcasts are still on their way. Every step checks that no call went to a released object or
// to a record that mirroring never addresses, and that each key reached exactly the records it
// should. The sanitizer builds watch the threads meanwhile.
//
// The run is replayed from its seed: ORVANTA_SOAK_SEED=<n> (the seed is printed at the start and
// with every failure); ORVANTA_SOAK_STEPS sets the number of steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/target_windows.h"
#include "tests/sim/sim_com.h"
#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_scheduling.h"
#include "tests/unit/mirroring_fixture.h"

namespace {

constexpr std::uint32_t kDefaultSeed = 20261214;
constexpr int kDefaultSteps = 10000;
// Joining now and then keeps the number of live threads small, as a user's pace would.
constexpr int kStepsBetweenJoins = 50;
constexpr int kMostRows = 6;

std::uint32_t NumberFromEnvironment(const char* name, std::uint32_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

class MirroringSoak : public MirroringTest {
  protected:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool Chance(int percent) { return Pick(100) < percent; }

    platform::Handle AnyWindow() {
        const platform::Handle windows[] = {kMaster, kSecond, kThird, kElsewhere, 0, 777};
        return windows[Pick(6)];
    }
    // Often the window row 1 names, so that many events are mirrored.
    platform::Handle WindowForEvent() {
        if (Chance(50) && gui::ListRowCount(超级列表框1) > 0)
            return std::strtol(gui::ListText(超级列表框1, 0, 0).c_str(), nullptr, 10);
        return AnyWindow();
    }
    std::string OffsetText() {
        const char* texts[] = {"", "10", "5", "-5", "abc", "12abc", "2147483647", "-2147483648"};
        return Chance(70) ? texts[Pick(8)] : std::to_string(Pick(2001) - 1000);
    }

    void RandomMouseEvent() {
        const int messages[] = {512, 512, 512, 513, 514, 516, 517, 519, 520, 522};
        MouseEvent(messages[Pick(10)], WindowForEvent(), {Pick(1200) - 100, Pick(900) - 100});
    }
    void RandomKeyEvent() {
        const int messages[] = {256, 257, 256, 257, 260, 261};
        const int message = messages[Pick(6)];
        const int virtualKey = 0x30 + Pick(40);
        const platform::Handle under = WindowForEvent();
        const std::vector<std::string> expected = ExpectedKeyCalls(message, virtualKey, under);
        CheckInvariants();  // so that every call from here on belongs to this event or a worker
        KeyEvent(virtualKey, message, under);
        std::vector<std::string> made;
        for (const std::string& call : sim::ObjectCallsFrom(callsChecked_))
            if (IsKeyCall(call))
                made.push_back(call);
        if (made != expected)
            Fail("key " + std::to_string(virtualKey) + " message " + std::to_string(message) +
                 " over " + std::to_string(under) + ": " + testing::PrintToString(made) +
                 ", expected " + testing::PrintToString(expected));
    }

    // Keys are sent on the test's own thread inside the hook call, so what they reach is known
    // exactly: records 2 to the row count that exist and hold an object, while the pointer rests
    // on the window row 1 names and keyboard sync is on.
    std::vector<std::string> ExpectedKeyCalls(int message, int virtualKey, platform::Handle under) {
        std::vector<std::string> calls;
        if (!keyboardSyncOn_ || (message != 256 && message != 257))
            return calls;
        const std::string rowOne =
            gui::ListRowCount(超级列表框1) > 0 ? gui::ListText(超级列表框1, 0, 0) : "";
        if (std::strtol(rowOne.c_str(), nullptr, 10) != under)
            return calls;
        const auto records = TargetWindowsSnapshot();
        const char* method = message == 256 ? " KeyDown " : " KeyUp ";
        for (int index = 2; index <= gui::ListRowCount(超级列表框1); ++index) {
            const TargetWindow* record = TargetWindowAt(*records, index);
            if (record != nullptr && record->Plugin != 0)
                calls.push_back("CallMethod " + std::to_string(record->Plugin) + method +
                                std::to_string(virtualKey));
        }
        return calls;
    }
    // Only the keyboard subscriber makes these calls, and only on the test's thread.
    static bool IsKeyCall(const std::string& call) {
        return call.find(" KeyDown ") != std::string::npos ||
               call.find(" KeyUp ") != std::string::npos;
    }

    void Bind() {
        if (Chance(30))
            sim::FailObjectCreation(1 + Pick(4));
        if (Chance(15))
            sim::FailNextThreadStarts(1);
        sim::UserSetsText(组合框1, Chance(90) ? "windows" : "");
        // Events that arrive while bind-all serves the queue between its records.
        if (Chance(50))
            sim::SetPendingEvents([this] {
                if (Chance(50))
                    RandomMouseEvent();
            });
        sim::RaiseEvent(按钮4, gui::EventKind::Clicked);
        sim::SetPendingEvents(nullptr);
        sim::FailNextThreadStarts(0);
        NoteRecords();
    }

    // Objects are numbered anew at every creation, so each keeps the record index it got.
    void NoteRecords() {
        const auto records = TargetWindowsSnapshot();
        for (std::size_t i = 0; i < records->size(); ++i)
            if ((*records)[i]->Plugin != 0)
                recordIndexOf_[(*records)[i]->Plugin] = static_cast<int>(i) + 1;
    }

    // Mouse events are a quarter of the steps: each mirrored one costs a thread, which the
    // sanitizers make dear.
    void Step() {
        switch (Pick(24)) {
            case 0:
            case 1:
                // A handful of rows, as a user lists: a long list only makes each step slower.
                if (gui::ListRowCount(超级列表框1) < kMostRows)
                    List({AnyWindow()});
                break;
            case 2:
            case 3:
                sim::UserSelectsRow(超级列表框1, Pick(gui::ListRowCount(超级列表框1) + 1) - 1);
                sim::RaiseEvent(按钮1, gui::EventKind::Clicked);
                break;
            case 4:
            case 5:
                sim::UserSetsText(Chance(50) ? 编辑框1 : 编辑框2, OffsetText());
                break;
            case 6:
                // Each bind-all starts a short thread per row: rarer than the other steps.
                if (Chance(40))
                    Bind();
                break;
            case 7:
                if (Chance(40)) {
                    UnbindAll();
                    keyboardSyncOn_ = false;
                }
                break;
            case 8:
                PressMouseSync();
                PressKeyboardSync();
                keyboardSyncOn_ = true;
                break;
            case 9:
                if (Chance(20))
                    sim::FailNextThreadStarts(1);
                break;
            case 10:
                // Broadcasts held back and let go together, so that they queue for their turns.
                sim::HoldThreadStarts(Chance(50));
                if (Chance(50))
                    sim::RunHeldThreads();
                break;
            case 11:
            case 12:
            case 13:
            case 14:
            case 15:
            case 16:
            case 17:
                RandomKeyEvent();
                break;
            default:
                RandomMouseEvent();
                break;
        }
    }

    // Mirroring never calls record 1 (the master's own object), nor an object that is no
    // record's, nor one whose references were all released.
    void CheckInvariants() {
        const std::vector<std::string> violations = sim::ObjectViolations();
        if (!violations.empty())
            Fail("call on a released object: " + violations.front());
        const std::vector<std::string> calls = sim::ObjectCallsFrom(callsChecked_);
        callsChecked_ += calls.size();
        for (const std::string& call : calls) {
            if (call.rfind("CallMethod ", 0) != 0 ||
                call.find(" BindWindow ") != std::string::npos ||
                call.find(" UnBindWindow") != std::string::npos)
                continue;
            const gui::ObjectRef object = std::strtol(call.c_str() + 11, nullptr, 10);
            const auto found = recordIndexOf_.find(object);
            if (found == recordIndexOf_.end() || found->second < 2)
                Fail("mirrored to no record 2 or up: " + call);
        }
    }

    void Fail(const std::string& message) {
        if (failures_++ < 5)
            ADD_FAILURE() << "step " << step_ << " (ORVANTA_SOAK_SEED=" << seed_
                          << "): " << message;
    }

    std::uint32_t seed_ = NumberFromEnvironment("ORVANTA_SOAK_SEED", kDefaultSeed);
    std::mt19937 random_{seed_};
    int step_ = 0;
    int failures_ = 0;
    bool keyboardSyncOn_ = false;
    std::size_t callsChecked_ = 0;
    std::map<gui::ObjectRef, int> recordIndexOf_;
};

TEST_F(MirroringSoak, RandomUse_ThenExitWithBroadcastsInFlight_NoCallOnReleasedOrUnlistedRecord) {
    const int steps = static_cast<int>(NumberFromEnvironment("ORVANTA_SOAK_STEPS", kDefaultSteps));
    std::printf("mirroring soak: ORVANTA_SOAK_SEED=%u, %d steps\n", seed_, steps);
    for (step_ = 1; step_ <= steps; ++step_) {
        Step();
        CheckInvariants();
        if (step_ % kStepsBetweenJoins == 0) {
            sim::RunHeldThreads();
            sim::JoinThreads();
        }
    }

    // The last events' broadcasts are still running, or not even started, when the process ends:
    // a fresh list, bound, so that they have objects to call.
    while (gui::ListRowCount(超级列表框1) > 0)
        gui::DeleteListRow(超级列表框1, 0);
    sim::UserSetsText(组合框1, "windows");
    ListBindAndSync();
    NoteRecords();
    for (int i = 0; i < 60; ++i) {
        sim::HoldThreadStarts(i >= 30);
        MouseEvent(512 + Pick(2), kMaster);
    }
    Exit();
    sim::RunHeldThreads();
    sim::JoinThreads();
    CheckInvariants();
    EXPECT_EQ(sim::LiveObjects(), 0) << "ORVANTA_SOAK_SEED=" << seed_;
}

}  // namespace
