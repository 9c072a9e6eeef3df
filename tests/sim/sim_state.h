#pragma once
// The simulated desktop's internal state, shared by the files that implement the seam.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui_runtime.h"
#include "platform/types.h"
#include "platform/window_description.h"

namespace sim {

struct InstalledHook {
    platform::Handle handle = 0;
    int kind = 0;
    platform::HookProcedure procedure = nullptr;
};

struct DesktopState {
    std::mutex lock;  // guards the log; everything else is used from the test's thread
    std::vector<std::string> calls;

    platform::Handle nextHandle = 0x1000;
    int failingInstallations = 0;
    std::vector<InstalledHook> hooks;  // newest first, as the system chains them
    bool reachedChainEnd = false;
    platform::Handle runningHook = 0;  // the hook the system is calling now, 0 outside hooks

    gui::WindowDescription window;
    bool windowLoaded = false;
    std::map<gui::ControlId, platform::Handle> controlHandles;
    std::function<void()> userSession;
    void (*exitRoutine)() = nullptr;
    int exitCode = -1;
    int exitRoutineRuns = 0;

    // Windows of the desktop other than the loaded one's controls, by handle.
    std::map<platform::Handle, platform::Rect> windowRects;
    platform::Handle windowUnderPointer = 0;
    platform::Point cursor;
    platform::Handle capture = 0;
    std::map<gui::ControlId, const unsigned char*> pictures;
    std::map<gui::ControlId, std::string> pointers;
    platform::Handle nextGdiObject = 0x9000;

    int failingThreadStarts = 0;
    std::vector<std::thread> threads;
};

DesktopState& State();
void Log(const std::string& line);
// The pending-event routine a test set, run by ProcessPendingEvents.
void ServePendingEvents();
// Whether a thread start is held for RunHeldThreads instead of running now.
bool HoldThreadStart(gui::ThreadRoutine routine, std::int32_t parameter);
// Closes a handle that StartThread gave out; false for any other handle. Any thread.
bool CloseThreadHandle(platform::Handle handle);
void ResetThreadHandles();
// Part of Reset, beside the state it clears.
void ResetScheduling();

}  // namespace sim
