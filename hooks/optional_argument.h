#pragma once
// An argument the caller may leave out. The operation learns whether it was given; an omitted
// argument has the value 0.
#include <cstdint>

template <typename T>
struct Optional {
    T value = 0;
    bool given = false;

    Optional() = default;
    Optional(T v) : value(v), given(true) {}  // NOLINT: a plain value is a given argument
};

using OptionalInt = Optional<std::int32_t>;
