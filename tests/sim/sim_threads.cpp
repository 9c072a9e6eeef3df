// Threads on the simulated desktop: real threads, so that the sanitizers watch them, with starts
// that a test can make fail.
#include <string>
#include <thread>
#include <vector>

#include "platform/gui_runtime.h"
#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_state.h"

namespace gui {

bool StartThread(ThreadRoutine routine, std::int32_t parameter, platform::Handle* handle) {
    sim::DesktopState& s = sim::State();
    sim::Log("StartThread " + std::to_string(parameter));
    if (handle != nullptr)
        *handle = 0;
    if (s.failingThreadStarts > 0) {
        --s.failingThreadStarts;
        return false;
    }
    if (!sim::HoldThreadStart(routine, parameter))
        s.threads.emplace_back(routine, parameter);
    if (handle != nullptr)
        *handle = ++s.nextHandle;
    return true;
}

}  // namespace gui

namespace sim {

void FailNextThreadStarts(int n) {
    State().failingThreadStarts = n;
}

void JoinThreads() {
    std::vector<std::thread> threads;
    threads.swap(State().threads);
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace sim
