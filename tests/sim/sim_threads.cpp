// Threads on the simulated desktop: real threads, so that the sanitizers watch them, with starts
// that a test can make fail.
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui_runtime.h"
#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_state.h"

namespace {

// Thread handles are closed by whichever thread lets go of their owner, so they are guarded.
struct OpenThreadHandles {
    std::mutex lock;
    std::set<platform::Handle> open;
};

OpenThreadHandles& ThreadHandles() {
    static OpenThreadHandles handles;
    return handles;
}

}  // namespace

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
    if (handle != nullptr) {
        *handle = ++s.nextHandle;
        std::lock_guard<std::mutex> guard(ThreadHandles().lock);
        ThreadHandles().open.insert(*handle);
    }
    return true;
}

}  // namespace gui

namespace sim {

void FailNextThreadStarts(int n) {
    State().failingThreadStarts = n;
}

bool CloseThreadHandle(platform::Handle handle) {
    std::lock_guard<std::mutex> guard(ThreadHandles().lock);
    return ThreadHandles().open.erase(handle) == 1;
}

void ResetThreadHandles() {
    std::lock_guard<std::mutex> guard(ThreadHandles().lock);
    ThreadHandles().open.clear();
}

void JoinThreads() {
    std::vector<std::thread> threads;
    threads.swap(State().threads);
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace sim
