#pragma once
// The kernel32 routines that hooks/ and app/ call, under their own ANSI names.
#include <cstdint>

#include "platform/types.h"

namespace platform {

Handle GetModuleHandleA(const char* moduleName);
std::uint32_t GetCurrentProcessId();
Handle OpenProcess(std::uint32_t desiredAccess, int inheritHandle, std::uint32_t processId);

}  // namespace platform

// Waitable timers and the tick count, for the hook class's delay and event player.
namespace platform {

Handle CreateWaitableTimerA(const void* securityAttributes, int manualReset, const char* name);
// dueTime in 100-nanosecond intervals; negative is relative to now.
int SetWaitableTimer(Handle timer, const std::int64_t* dueTime, std::int32_t period,
                     const void* completionRoutine, const void* completionArgument, int resume);
// Any handle: timers, processes, tokens, threads; any thread may close one.
int CloseHandle(Handle handle);
std::uint32_t GetTickCount();

}  // namespace platform
