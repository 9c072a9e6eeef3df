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

}  // namespace platform

namespace platform {

Handle CreateWaitableTimerA(const void* securityAttributes, int manualReset, const char* name) {
    return reinterpret_cast<Handle>(::CreateWaitableTimerA(
        static_cast<LPSECURITY_ATTRIBUTES>(const_cast<void*>(securityAttributes)), manualReset,
        name));
}

int SetWaitableTimer(Handle timer, const std::int64_t* dueTime, std::int32_t period,
                     const void* completionRoutine, const void* completionArgument, int resume) {
    LARGE_INTEGER due;
    due.QuadPart = *dueTime;
    return ::SetWaitableTimer(
        reinterpret_cast<HANDLE>(timer), &due, period,
        reinterpret_cast<PTIMERAPCROUTINE>(const_cast<void*>(completionRoutine)),
        const_cast<void*>(completionArgument), resume);
}

int CloseHandle(Handle handle) {
    return ::CloseHandle(reinterpret_cast<HANDLE>(handle));
}

std::uint32_t GetTickCount() {
    return ::GetTickCount();
}

}  // namespace platform
