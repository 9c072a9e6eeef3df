#include "platform/memory.h"

#include <cstring>

namespace platform {

void RtlMoveMemory(void* destination, const void* source, std::size_t length) {
    std::memmove(destination, source, length);
}

}  // namespace platform
