#include "platform/advapi32.h"

#include <windows.h>

namespace platform {

namespace {

::TOKEN_PRIVILEGES ToSystem(const TOKEN_PRIVILEGES& privileges) {
    ::TOKEN_PRIVILEGES system = {};
    system.PrivilegeCount = privileges.PrivilegeCount > 0 ? 1 : 0;
    system.Privileges[0].Luid.LowPart = privileges.Privileges[0].Luid.LowPart;
    system.Privileges[0].Luid.HighPart = privileges.Privileges[0].Luid.HighPart;
    system.Privileges[0].Attributes = privileges.Privileges[0].Attributes;
    return system;
}

}  // namespace

int OpenProcessToken(Handle process, std::uint32_t desiredAccess, Handle* token) {
    HANDLE opened = nullptr;
    const BOOL result =
        ::OpenProcessToken(reinterpret_cast<HANDLE>(process), desiredAccess, &opened);
    *token = reinterpret_cast<Handle>(opened);
    return result;
}

int LookupPrivilegeValueA(const char* systemName, const char* name, LUID* luid) {
    ::LUID found = {};
    const BOOL result = ::LookupPrivilegeValueA(systemName, name, &found);
    if (result) {
        luid->LowPart = found.LowPart;
        luid->HighPart = found.HighPart;
    }
    return result;
}

// Only the one-entry list is carried over; a previous state is not asked for by any caller.
int AdjustTokenPrivileges(Handle token, int disableAllPrivileges, const TOKEN_PRIVILEGES* newState,
                          std::uint32_t bufferLength, TOKEN_PRIVILEGES* /*previousState*/,
                          std::uint32_t* returnLength) {
    ::TOKEN_PRIVILEGES system = {};
    if (newState != nullptr)
        system = ToSystem(*newState);
    DWORD length = 0;
    const BOOL result =
        ::AdjustTokenPrivileges(reinterpret_cast<HANDLE>(token), disableAllPrivileges,
                                newState != nullptr ? &system : nullptr, bufferLength, nullptr,
                                returnLength != nullptr ? &length : nullptr);
    if (returnLength != nullptr)
        *returnLength = length;
    return result;
}

}  // namespace platform
