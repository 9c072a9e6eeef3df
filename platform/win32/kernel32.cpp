#include "platform/kernel32.h"

#include <windows.h>

namespace platform {

Handle GetModuleHandleA(const char* moduleName) {
    return reinterpret_cast<Handle>(::GetModuleHandleA(moduleName));
}

std::uint32_t GetCurrentProcessId() {
    return ::GetCurrentProcessId();
}

Handle LoadLibraryExA(const char* fileName, Handle file, std::uint32_t flags) {
    return reinterpret_cast<Handle>(
        ::LoadLibraryExA(fileName, reinterpret_cast<HANDLE>(file), flags));
}

LibraryRoutine GetProcAddress(Handle module, const char* procedureName) {
    return reinterpret_cast<LibraryRoutine>(
        ::GetProcAddress(reinterpret_cast<HMODULE>(module), procedureName));
}

}  // namespace platform
