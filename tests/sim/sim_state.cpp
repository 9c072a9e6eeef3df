/*
 * Owns the shared desktop state as a function-local static, together with the call log that the
 * simulated routines append to under its mutex. Reset returns the whole desktop to its start,
 * including the hotkey-free objects, scheduling, process failures and control model kept by other
 * parts.
 */
#include "tests/sim/sim_state.h"

#include "platform/control_model.h"
#include "tests/sim/sim_com.h"
#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_process.h"

namespace sim {

DesktopState& State() {
    static DesktopState state;
    return state;
}

void Log(const std::string& line) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().calls.push_back(line);
}

void Reset() {
    DesktopState& s = State();
    // Workers are joined first, so none logs or reads state while it is being cleared.
    JoinThreads();
    s.failingThreadStarts = 0;
    {
        // The log is cleared under the lock, because Log may be called from worker threads.
        std::lock_guard<std::mutex> guard(s.lock);
        s.calls.clear();
    }
    s.nextHandle = 0x1000;
    s.failingInstallations = 0;
    s.hooks.clear();
    s.reachedChainEnd = false;
    s.window = gui::WindowDescription();
    s.windowLoaded = false;
    s.controlHandles.clear();
    s.userSession = nullptr;
    s.exitRoutine = nullptr;
    s.exitCode = -1;
    s.exitRoutineRuns = 0;
    s.windowRects.clear();
    s.windowUnderPointer = 0;
    s.cursor = platform::Point();
    s.capture = 0;
    s.pictures.clear();
    s.pointers.clear();
    s.nextGdiObject = 0x9000;
    ResetObjects();
    ResetScheduling();
    ResetProcess();
    gui::Model().Reset();
}

std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> guard(State().lock);
    return State().calls;
}

void ClearCalls() {
    std::lock_guard<std::mutex> guard(State().lock);
    State().calls.clear();
}

std::vector<std::string> CallsStartingWith(const std::string& prefix) {
    std::vector<std::string> matching;
    // Filters a copy taken through Calls, so the lock is not held while matching; an empty prefix
    // matches every line.
    for (const std::string& line : Calls())
        if (line.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(line);
    return matching;
}

void Note(const std::string& line) {
    Log(line);
}

}  // namespace sim
