#include "platform/kernel32.h"

#include <windows.h>

namespace platform {

Handle GetModuleHandleA(const char* moduleName) {
    return reinterpret_cast<Handle>(::GetModuleHandleA(moduleName));
}

}  // namespace platform
