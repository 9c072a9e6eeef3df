#pragma once
// The kernel32 routines that hooks/ and app/ call, under their own ANSI names.
#include <cstdint>

#include "platform/types.h"

namespace platform {

Handle GetModuleHandleA(const char* moduleName);
std::uint32_t GetCurrentProcessId();
Handle OpenProcess(std::uint32_t desiredAccess, int inheritHandle, std::uint32_t processId);

// A routine found in a loaded library, to be cast to its own type before it is called.
using LibraryRoutine = void (*)();
// Looks for the library's own dependencies in the library's folder, not the program's.
constexpr std::uint32_t kLoadWithAlteredSearchPath = 0x8;
Handle LoadLibraryExA(const char* fileName, Handle file, std::uint32_t flags);
LibraryRoutine GetProcAddress(Handle module, const char* procedureName);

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
