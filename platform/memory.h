#pragma once
// Copies to and from the records the system hands to hook procedures. Kept apart from the other
// kernel32 routines because the platform's own headers define this name as a macro.
#include <cstddef>

namespace platform {

void RtlMoveMemory(void* destination, const void* source, std::size_t length);

}  // namespace platform
