#include "platform/kernel32.h"

#include <windows.h>

namespace platform {

Handle GetModuleHandleA(const char* moduleName) {
    return reinterpret_cast<Handle>(::GetModuleHandleA(moduleName));
}

std::uint32_t GetCurrentProcessId() {
    return ::GetCurrentProcessId();
}

Handle OpenProcess(std::uint32_t desiredAccess, int inheritHandle, std::uint32_t processId) {
    return reinterpret_cast<Handle>(::OpenProcess(desiredAccess, inheritHandle, processId));
}

int CloseHandle(Handle object) {
    return ::CloseHandle(reinterpret_cast<HANDLE>(object));
}

}  // namespace platform
