// Pending events and held thread starts on the simulated desktop; both belong to the test's
// thread, as the real ones belong to the GUI thread.
#include "tests/sim/sim_scheduling.h"

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_state.h"

namespace sim {

namespace {

struct HeldStart {
    gui::ThreadRoutine routine;
    std::int32_t parameter;
};

struct Scheduling {
    std::function<void()> pendingEvents;
    bool holdStarts = false;
    std::vector<HeldStart> held;
};

Scheduling& Schedule() {
    static Scheduling scheduling;
    return scheduling;
}

}  // namespace

void SetPendingEvents(std::function<void()> events) {
    Schedule().pendingEvents = std::move(events);
}

void ServePendingEvents() {
    // A copy, so that the events may set other events without pulling the routine from under
    // themselves.
    std::function<void()> events = Schedule().pendingEvents;
    if (events)
        events();
}

void HoldThreadStarts(bool hold) {
    Schedule().holdStarts = hold;
}

bool HoldThreadStart(gui::ThreadRoutine routine, std::int32_t parameter) {
    if (!Schedule().holdStarts)
        return false;
    Schedule().held.push_back(HeldStart{routine, parameter});
    return true;
}

void RunHeldThreads() {
    std::vector<HeldStart> held;
    held.swap(Schedule().held);
    for (const HeldStart& start : held)
        State().threads.emplace_back(start.routine, start.parameter);
}

void RunHeldThreadsNewestFirst() {
    std::reverse(Schedule().held.begin(), Schedule().held.end());
    RunHeldThreads();
}

void ResetScheduling() {
    Schedule() = Scheduling();
}

}  // namespace sim
