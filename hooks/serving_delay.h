#pragma once
// The hook class's way of waiting: a given time passes while the thread's messages, form events
// and hook procedures keep being served.
#include <cstdint>

#include "hooks/optional_argument.h"

// Units: 0 (or omitted) milliseconds, 1 microseconds, 2 seconds, 3 minutes, 4 hours, 5 days;
// any other value v is a unit of v milliseconds. An amount below 1 returns at once.
void ServingDelay(std::int32_t amount, OptionalInt unit = OptionalInt());

// The waitable timer's due time for the amount and unit: negative 100-nanosecond intervals,
// saturated where the product leaves the 64-bit range.
std::int64_t ServingDelayDueTime(std::int32_t amount, std::int32_t unit);
