#pragma once
// The kernel32 routines that hooks/ and app/ call, under their own ANSI names.
#include "platform/types.h"

namespace platform {

Handle GetModuleHandleA(const char* moduleName);

}  // namespace platform

// Waitable timers and the tick count, for the hook class's delay and event player.
namespace platform {

Handle CreateWaitableTimerA(const void* securityAttributes, int manualReset, const char* name);
// dueTime in 100-nanosecond intervals; negative is relative to now.
int SetWaitableTimer(Handle timer, const std::int64_t* dueTime, std::int32_t period,
                     const void* completionRoutine, const void* completionArgument, int resume);
int CloseHandle(Handle handle);
std::uint32_t GetTickCount();

}  // namespace platform
