#pragma once
// Subscribers that let every event pass, for tests that need a hook installed and nothing more.
#include <cstdint>

#include "hooks/subscriber_routine.h"

inline std::int32_t ORVANTA_CALLBACK IgnoreKey(std::int32_t, std::int32_t) {
    return 0;
}

inline std::int32_t ORVANTA_CALLBACK IgnoreMouse(std::int32_t) {
    return 0;
}
