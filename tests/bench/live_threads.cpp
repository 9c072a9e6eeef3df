#include "tests/bench/live_threads.h"

#include <windows.h>

#include <atomic>

namespace bench {

namespace {

// The threads that existed before the callback first ran are not counted; only the change
// matters.
std::atomic<int> gLive{0};
std::atomic<int> gPeak{0};
std::atomic<int> gCallbacks{0};

void NTAPI OnThreadEvent(void* /*module*/, DWORD reason, void* /*reserved*/) {
    if (reason == DLL_THREAD_ATTACH) {
        gCallbacks.fetch_add(1, std::memory_order_relaxed);
        const int live = gLive.fetch_add(1, std::memory_order_relaxed) + 1;
        int peak = gPeak.load(std::memory_order_relaxed);
        while (live > peak && !gPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
        }
    } else if (reason == DLL_THREAD_DETACH) {
        gLive.fetch_sub(1, std::memory_order_relaxed);
    }
}

}  // namespace

}  // namespace bench

// The run time's TLS directory lists the callbacks placed between its .CRT$XLA and .CRT$XLZ
// markers; referring to the directory keeps it in the program.
extern "C" const IMAGE_TLS_DIRECTORY _tls_used;
extern "C" __attribute__((section(".CRT$XLB"), used))
const PIMAGE_TLS_CALLBACK gBenchThreadCallback = bench::OnThreadEvent;

namespace bench {

int LiveThreads() {
    return gLive.load(std::memory_order_relaxed);
}

int PeakThreads() {
    return gPeak.load(std::memory_order_relaxed);
}

void ResetPeakThreads() {
    gPeak.store(gLive.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

bool ThreadCountingWorks() {
    (void)&_tls_used;
    const int before = gCallbacks.load();
    HANDLE thread = CreateThread(
        nullptr, 0, [](void*) WINAPI -> DWORD { return 0; }, nullptr, 0, nullptr);
    if (thread == nullptr)
        return false;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return gCallbacks.load() > before;
}

}  // namespace bench
