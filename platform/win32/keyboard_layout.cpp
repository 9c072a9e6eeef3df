#include <windows.h>

#include "platform/user32.h"

namespace platform {

std::uint32_t MapVirtualKeyA(std::uint32_t code, std::uint32_t mapType) {
    return ::MapVirtualKeyA(code, mapType);
}

}  // namespace platform
