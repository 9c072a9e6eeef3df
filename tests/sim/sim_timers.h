#pragma once
// Time on the simulated desktop: a clock that moves only when the program waits or serves its
// queue, waitable timers, thread timers, MsgWaitForMultipleObjects, and input that a test
// schedules to arrive at a given moment.
#include <cstdint>
#include <functional>

namespace sim {

// Milliseconds since the simulated system started (what GetTickCount answers).
std::uint32_t NowMilliseconds();
// The clock in 100-nanosecond intervals.
std::int64_t NowIntervals();
// Each pass over the queue takes this long (100 microseconds unless a test says otherwise).
void SetQueuePassCost(std::int64_t intervals);

// The input arrives this many milliseconds from now: it wakes a MsgWaitForMultipleObjects and
// runs at the next pass over the queue (ProcessPendingEvents) at or after that moment.
void ScheduleInput(std::uint32_t afterMilliseconds, std::function<void()> input);
int PendingInputCount();

// Failures: the next n calls fail.
void FailNextWaitableTimerCreations(int n);
void FailNextWaitableTimerSets(int n);
void FailNextMessageWaits(int n);

int OpenWaitableTimerCount();
int ThreadTimerCount();

// Internal to the simulated desktop.
void ServeQueuePass();
void ResetTime();

}  // namespace sim
