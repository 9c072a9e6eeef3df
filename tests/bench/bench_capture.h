#pragma once
// What one benchmark run records: when each input event was sent, how long the hook chain took
// over it, and when each target window received a mirrored message. Each array has one writer
// thread; readers wait for its count, which is published after the entry it covers.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace bench {

inline std::int64_t Now() {
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value.QuadPart;
}

double TicksPerMicrosecond();

// The phases of a run, told apart in each injected event's extra information, so that the hooks
// know which event they see and ignore everything they did not inject.
enum Phase : int { kWarmUp, kMoves, kKeys, kOffMaster, kPhaseCount };

constexpr ULONG_PTR kExtraMagic = 0x5A;
inline ULONG_PTR ExtraInfo(Phase phase, int index) {
    return (kExtraMagic << 24) | (static_cast<ULONG_PTR>(phase) << 20) |
           static_cast<ULONG_PTR>(index);
}
// False for events that the benchmark did not inject.
inline bool DecodeExtraInfo(ULONG_PTR extra, Phase* phase, int* index) {
    if (((extra >> 24) & 0xFF) != kExtraMagic)
        return false;
    *phase = static_cast<Phase>((extra >> 20) & 0xF);
    *index = static_cast<int>(extra & 0xFFFFF);
    return *phase < kPhaseCount;
}

struct HookSample {
    std::int64_t entry = 0;     // when the hook chain was entered
    std::int64_t duration = 0;  // ticks spent in the chain below the timing hook
    std::int32_t x = 0, y = 0;  // where the system says the pointer went
    bool seen = false;
};

struct Receipt {
    std::int64_t time = 0;
    std::uint32_t message = 0;
    std::uint32_t value = 0;  // lParam of a mouse message (client x, y), wParam of a key message
};

// A fixed-size log with one writer; entries beyond the capacity are counted, not stored.
template <typename Entry>
class OneWriterLog {
  public:
    explicit OneWriterLog(std::size_t capacity = 0) : entries_(capacity) {}
    void Add(const Entry& entry) {
        const std::size_t n = count_.load(std::memory_order_relaxed);
        if (n < entries_.size()) {
            entries_[n] = entry;
            count_.store(n + 1, std::memory_order_release);
        } else {
            overflow_.fetch_add(1, std::memory_order_relaxed);
        }
    }
    std::size_t Count() const { return count_.load(std::memory_order_acquire); }
    std::size_t Overflow() const { return overflow_.load(std::memory_order_relaxed); }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }

  private:
    std::vector<Entry> entries_;
    std::atomic<std::size_t> count_{0};
    std::atomic<std::size_t> overflow_{0};
};

struct PhaseCapture {
    std::vector<std::int64_t> sent;         // written by the injector
    std::vector<HookSample> hook;           // written by the timing hook, on the hook thread
    std::atomic<int> hookCalls{0};          // published after each sample
    std::vector<std::size_t> firstReceipt;  // per target: its receipt count when the phase began
    std::vector<std::size_t> endReceipt;    // per target: its receipt count when the phase ended
    int peakThreads = 0;                    // most threads alive at once beyond those at the start
};

}  // namespace bench
