#pragma once
// Routines that the hook class calls back with a fixed number of 32-bit integers. Each kind
// removes its own arguments, as the platform's callbacks do.
#include <cstdint>

#include "platform/types.h"

using KeyboardSubscriber = std::int32_t(ORVANTA_CALLBACK*)(std::int32_t virtualKey,
                                                           std::int32_t message);
using MouseSubscriber = std::int32_t(ORVANTA_CALLBACK*)(std::int32_t message);
using JournalSubscriber = std::int32_t(ORVANTA_CALLBACK*)(std::int32_t, std::int32_t, std::int32_t);

// A subscriber is identified by its address alone: the lists hold addresses, and two
// registrations are of the same routine when the addresses are equal.
using SubscriberRoutine = std::uintptr_t;

template <typename Routine>
SubscriberRoutine AddressOf(Routine routine) {
    return reinterpret_cast<SubscriberRoutine>(routine);
}

// Calls routine with count integers as its arguments, in array order, and returns its result.
// With callerCleans 0 the routine removes its own arguments; otherwise the caller does.
std::int32_t ArgumentTrampoline(SubscriberRoutine routine, const std::int32_t* integers,
                                std::int32_t count, std::int32_t callerCleans);
