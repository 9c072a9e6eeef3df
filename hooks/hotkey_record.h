#pragma once
// One successful hotkey registration. A released registration keeps its record, with VirtualKey
// -1, until every hotkey is released at once.
#include <cstdint>

#include "platform/types.h"

struct HotKeyRecord {
    platform::Handle Window = 0;  // where the platform sends the hotkey message; 0: the thread
    std::int32_t Modifiers = 0;
    std::int32_t VirtualKey = 0;
    std::int32_t HotKeyId = 0;
};

constexpr std::int32_t kReleasedVirtualKey = -1;
