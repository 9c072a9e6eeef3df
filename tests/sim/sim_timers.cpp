// Waitable timers, thread timers and the message-queue wait on the simulated desktop. Nothing
// runs in real time: a wait moves the clock straight to the next thing that would wake it.
#include "tests/sim/sim_timers.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/kernel32.h"
#include "platform/user32.h"
#include "tests/sim/sim_state.h"

namespace {

constexpr std::int64_t kIntervalsPerMillisecond = 10000;
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
constexpr std::uint32_t kWaitTimeout = 258;
constexpr std::uint32_t kWaitFailed = 0xFFFFFFFF;
constexpr std::uint32_t kInfinite = 0xFFFFFFFF;
constexpr std::uint32_t kQueueTimerInput = 0x10;
constexpr std::uint32_t kTimerMessage = 0x113;

struct WaitableTimer {
    std::int64_t due = kNever;  // kNever while not set or after it was consumed
};

struct ThreadTimer {
    std::int64_t period = 0;
    std::int64_t due = 0;
    platform::TimerProcedure procedure = nullptr;
};

struct ScheduledInput {
    std::int64_t arrival = 0;
    std::function<void()> input;
};

struct TimeState {
    std::int64_t now = 0;
    std::int64_t passCost = 1000;
    std::map<platform::Handle, WaitableTimer> waitableTimers;
    std::map<std::uintptr_t, ThreadTimer> threadTimers;
    std::uintptr_t nextThreadTimer = 1;
    std::vector<ScheduledInput> inputs;  // in arrival order
    int failingCreations = 0;
    int failingSets = 0;
    int failingWaits = 0;
};

TimeState& Time() {
    static TimeState state;
    return state;
}

bool TakeFailure(int& counter) {
    if (counter <= 0)
        return false;
    --counter;
    return true;
}

std::int64_t EarliestInput() {
    return Time().inputs.empty() ? kNever : Time().inputs.front().arrival;
}

std::int64_t EarliestThreadTimer() {
    std::int64_t earliest = kNever;
    for (const auto& timer : Time().threadTimers)
        earliest = std::min(earliest, timer.second.due);
    return earliest;
}

}  // namespace

namespace platform {

Handle CreateWaitableTimerA(const void* /*securityAttributes*/, int manualReset, const char* name) {
    sim::Log("CreateWaitableTimerA manual=" + std::to_string(manualReset) +
             " name=" + (name ? name : "NULL"));
    if (TakeFailure(Time().failingCreations))
        return 0;
    const Handle handle = ++sim::State().nextHandle;
    Time().waitableTimers[handle] = WaitableTimer();
    return handle;
}

int SetWaitableTimer(Handle timer, const std::int64_t* dueTime, std::int32_t period,
                     const void* completionRoutine, const void* /*completionArgument*/,
                     int resume) {
    sim::Log("SetWaitableTimer " + std::to_string(*dueTime) + " period=" + std::to_string(period) +
             " routine=" + (completionRoutine ? "set" : "NULL") +
             " resume=" + std::to_string(resume));
    auto found = Time().waitableTimers.find(timer);
    if (found == Time().waitableTimers.end() || TakeFailure(Time().failingSets))
        return 0;
    // Negative is relative to now; the simulated clock starts at 0, so a positive due time in
    // the past fires at once.
    found->second.due = *dueTime < 0 ? Time().now - *dueTime : std::max(*dueTime, Time().now);
    return 1;
}

int CloseHandle(Handle handle) {
    sim::Log("CloseHandle " + std::to_string(handle));
    // Thread handles may be closed on any thread; they never reach the timers.
    if (sim::CloseThreadHandle(handle))
        return 1;
    return Time().waitableTimers.erase(handle) == 1 ? 1 : 0;
}

std::uint32_t GetTickCount() {
    return sim::NowMilliseconds();
}

std::uint32_t MsgWaitForMultipleObjects(std::uint32_t count, const Handle* handles, int waitAll,
                                        std::uint32_t milliseconds, std::uint32_t wakeMask) {
    TimeState& t = Time();
    std::string line = "MsgWaitForMultipleObjects " + std::to_string(count);
    for (std::uint32_t i = 0; i < count; ++i)
        line += " " + std::to_string(handles[i]);
    line += " all=" + std::to_string(waitAll) + " timeout=" + std::to_string(milliseconds) +
            " mask=" + std::to_string(wakeMask);
    sim::Log(line);
    if (TakeFailure(t.failingWaits))
        return kWaitFailed;
    const std::int64_t deadline =
        milliseconds == kInfinite ? kNever : t.now + milliseconds * kIntervalsPerMillisecond;
    for (;;) {
        const bool timersWake = (wakeMask & kQueueTimerInput) != 0;
        if ((wakeMask != 0 && EarliestInput() <= t.now) ||
            (timersWake && EarliestThreadTimer() <= t.now))
            return count;
        std::int64_t next = std::min(deadline, wakeMask != 0 ? EarliestInput() : kNever);
        if (timersWake)
            next = std::min(next, EarliestThreadTimer());
        for (std::uint32_t i = 0; i < count; ++i) {
            auto found = t.waitableTimers.find(handles[i]);
            if (found == t.waitableTimers.end())
                return kWaitFailed;
            if (found->second.due <= t.now) {
                found->second.due = kNever;  // a synchronisation timer wakes one wait
                return i;
            }
            next = std::min(next, found->second.due);
        }
        if (next == kNever)
            return kWaitFailed;  // nothing would ever wake this wait
        if (next >= deadline) {
            t.now = deadline;
            return kWaitTimeout;
        }
        t.now = next;
    }
}

std::uintptr_t SetTimer(Handle window, std::uintptr_t id, std::uint32_t milliseconds,
                        TimerProcedure procedure) {
    sim::Log("SetTimer " + std::to_string(window) + " " + std::to_string(id) + " " +
             std::to_string(milliseconds));
    TimeState& t = Time();
    const std::uintptr_t timer = t.nextThreadTimer++;
    const std::int64_t period = std::max<std::int64_t>(milliseconds, 10) * kIntervalsPerMillisecond;
    t.threadTimers[timer] = ThreadTimer{period, t.now + period, procedure};
    return timer;
}

int KillTimer(Handle window, std::uintptr_t id) {
    sim::Log("KillTimer " + std::to_string(window) + " " + std::to_string(id));
    return Time().threadTimers.erase(id) == 1 ? 1 : 0;
}

}  // namespace platform

namespace sim {

std::uint32_t NowMilliseconds() {
    return static_cast<std::uint32_t>(Time().now / kIntervalsPerMillisecond);
}

std::int64_t NowIntervals() {
    return Time().now;
}

void SetQueuePassCost(std::int64_t intervals) {
    Time().passCost = intervals;
}

void ScheduleInput(std::uint32_t afterMilliseconds, std::function<void()> input) {
    TimeState& t = Time();
    const std::int64_t arrival = t.now + afterMilliseconds * kIntervalsPerMillisecond;
    auto place = std::upper_bound(
        t.inputs.begin(), t.inputs.end(), arrival,
        [](std::int64_t when, const ScheduledInput& item) { return when < item.arrival; });
    t.inputs.insert(place, ScheduledInput{arrival, std::move(input)});
}

int PendingInputCount() {
    return static_cast<int>(Time().inputs.size());
}

void FailNextWaitableTimerCreations(int n) {
    Time().failingCreations = n;
}

void FailNextWaitableTimerSets(int n) {
    Time().failingSets = n;
}

void FailNextMessageWaits(int n) {
    Time().failingWaits = n;
}

int OpenWaitableTimerCount() {
    return static_cast<int>(Time().waitableTimers.size());
}

int ThreadTimerCount() {
    return static_cast<int>(Time().threadTimers.size());
}

// Input that has arrived runs in arrival order, then the thread timers that are due; an input
// may schedule more input or set and kill timers while it runs.
void ServeQueuePass() {
    TimeState& t = Time();
    while (!t.inputs.empty() && t.inputs.front().arrival <= t.now) {
        std::function<void()> input = std::move(t.inputs.front().input);
        t.inputs.erase(t.inputs.begin());
        input();
    }
    std::vector<std::uintptr_t> due;
    for (const auto& timer : t.threadTimers)
        if (timer.second.due <= t.now)
            due.push_back(timer.first);
    for (std::uintptr_t id : due) {
        auto found = t.threadTimers.find(id);
        if (found == t.threadTimers.end())
            continue;
        found->second.due = t.now + found->second.period;
        found->second.procedure(0, kTimerMessage, id, NowMilliseconds());
    }
    t.now += t.passCost;
}

void ResetTime() {
    Time() = TimeState();
}

}  // namespace sim
