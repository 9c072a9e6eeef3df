#pragma once
// The kernel32 routines that hooks/ and app/ call, under their own ANSI names.
#include "platform/types.h"

namespace platform {

Handle GetModuleHandleA(const char* moduleName);

}  // namespace platform
