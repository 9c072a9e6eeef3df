#pragma once
// The advapi32 routines that app/ calls, under their own ANSI names, with the platform's records
// field for field.
#include <cstdint>

#include "platform/types.h"

namespace platform {

struct LUID {
    std::uint32_t LowPart = 0;
    std::int32_t HighPart = 0;
};

struct LUID_AND_ATTRIBUTES {
    LUID Luid;
    std::uint32_t Attributes = 0;
};

// The one-entry form, the only one the application passes.
struct TOKEN_PRIVILEGES {
    std::uint32_t PrivilegeCount = 0;
    LUID_AND_ATTRIBUTES Privileges[1];
};

int OpenProcessToken(Handle process, std::uint32_t desiredAccess, Handle* token);
int LookupPrivilegeValueA(const char* systemName, const char* name, LUID* luid);
int AdjustTokenPrivileges(Handle token, int disableAllPrivileges, const TOKEN_PRIVILEGES* newState,
                          std::uint32_t bufferLength, TOKEN_PRIVILEGES* previousState,
                          std::uint32_t* returnLength);

}  // namespace platform
