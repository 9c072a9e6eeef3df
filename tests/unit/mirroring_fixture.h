#pragma once
// The main window on the simulated desktop with three stand-in windows laid out alike and the
// mode boxes chosen, so that a test lists, binds and switches mirroring on as the user would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/handlers.h"
#include "app/main_window.h"
#include "app/program_start.h"
#include "app/target_windows.h"
#include "platform/gui_runtime.h"
#include "tests/sim/sim_com.h"
#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_scheduling.h"

class MirroringTest : public ::testing::Test {
  protected:
    static constexpr platform::Handle kMaster = 1001;
    static constexpr platform::Handle kSecond = 2002;
    static constexpr platform::Handle kThird = 3003;
    static constexpr platform::Handle kElsewhere = 4004;

    void SetUp() override {
        sim::Reset();
        ConstructGlobals();
        gui::LoadWindow(MainWindowDescription());
        sim::AddWindow(kMaster, {100, 120, 500, 420});
        sim::AddWindow(kSecond, {600, 120, 1000, 420});
        sim::AddWindow(kThird, {100, 500, 500, 800});
        sim::AddWindow(kElsewhere, {0, 0, 50, 50});
        sim::UserSetsText(组合框1, "windows");
        sim::UserSetsText(组合框2, "windows");
    }
    void TearDown() override {
        // A broadcast left held would keep every later one waiting for its turn.
        sim::RunHeldThreads();
        sim::JoinThreads();
        Exit();
        sim::JoinThreads();
        EXPECT_THAT(sim::ObjectViolations(), ::testing::IsEmpty());
    }

    // The exit clean-up, once.
    void Exit() {
        if (!exited_)
            ExitCleanup();
        exited_ = true;
    }

    // Rows as the picker appends them.
    static void List(const std::vector<platform::Handle>& windows) {
        for (platform::Handle window : windows) {
            const int row = gui::AppendListRow(超级列表框1);
            gui::SetListText(超级列表框1, row, 0, std::to_string(window));
            gui::SetListText(超级列表框1, row, 1, "未绑定");
        }
    }
    static void BindAll() {
        sim::RaiseEvent(按钮4, gui::EventKind::Clicked);
        sim::JoinThreads();
    }
    // Records as a bind-all leaves them: one per row, each with a new object, except that from
    // record firstWithoutObject on (counted from 1) none holds an object, as after a failed
    // creation. Objects are numbered on from 1 in record order.
    static void PublishRecordsForRows(int firstWithoutObject = 0) {
        auto records = std::make_shared<TargetWindowArray>();
        for (int index = 1; index <= gui::ListRowCount(超级列表框1); ++index) {
            const bool withObject = firstWithoutObject == 0 || index < firstWithoutObject;
            records->push_back(
                std::make_shared<TargetWindow>(withObject ? sim::NewObject() : 0, 0));
        }
        PublishTargetWindows(records);
    }
    static void UnbindAll() { sim::RaiseEvent(按钮5, gui::EventKind::Clicked); }
    static void PressMouseSync() { sim::RaiseEvent(按钮2, gui::EventKind::Clicked); }
    static void PressKeyboardSync() { sim::RaiseEvent(按钮3, gui::EventKind::Clicked); }
    // The usual start: master, second and third listed and bound, both syncs on. The records'
    // objects are then 1, 2 and 3.
    static void ListBindAndSync() {
        List({kMaster, kSecond, kThird});
        PublishRecordsForRows();
        PressMouseSync();
        PressKeyboardSync();
    }

    static sim::EventOutcome MouseEvent(int message, platform::Handle under,
                                        platform::Point cursor = {150, 150}) {
        sim::SetWindowUnderPointer(under);
        sim::SetCursorPosition(cursor);
        return sim::SendMouseEvent(message);
    }
    static sim::EventOutcome KeyEvent(int virtualKey, int message, platform::Handle under) {
        sim::SetWindowUnderPointer(under);
        return sim::SendKeyboardEvent(virtualKey, message);
    }

    // The mirroring calls ("CallMethod 2 LeftDown") made since the last look, once every worker
    // has ended.
    std::vector<std::string> MirroredCalls() {
        sim::JoinThreads();
        const std::vector<std::string> all = sim::ObjectCallsStartingWith("CallMethod ");
        std::vector<std::string> calls;
        for (std::size_t i = callsSeen_; i < all.size(); ++i)
            if (all[i].find(" BindWindow ") == std::string::npos &&
                all[i].find(" UnBindWindow") == std::string::npos)
                calls.push_back(all[i]);
        callsSeen_ = all.size();
        return calls;
    }

  private:
    bool exited_ = false;
    std::size_t callsSeen_ = 0;
};
