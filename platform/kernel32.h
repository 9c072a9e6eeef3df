#pragma once
// The kernel32 routines that hooks/ and app/ call, under their own ANSI names.
#include <cstdint>

#include "platform/types.h"

namespace platform {

Handle GetModuleHandleA(const char* moduleName);

std::uint32_t GetCurrentProcessId();

// A routine found in a loaded library, to be cast to its own type before it is called.
using LibraryRoutine = void (*)();
// Looks for the library's own dependencies in the library's folder, not the program's.
constexpr std::uint32_t kLoadWithAlteredSearchPath = 0x8;
Handle LoadLibraryExA(const char* fileName, Handle file, std::uint32_t flags);
LibraryRoutine GetProcAddress(Handle module, const char* procedureName);

}  // namespace platform
