#pragma once
// The kernel32 routines that hooks/ and app/ call, under their own ANSI names.
#include <cstdint>

#include "platform/types.h"

namespace platform {

Handle GetModuleHandleA(const char* moduleName);
std::uint32_t GetCurrentProcessId();
Handle OpenProcess(std::uint32_t desiredAccess, int inheritHandle, std::uint32_t processId);
int CloseHandle(Handle object);

}  // namespace platform
