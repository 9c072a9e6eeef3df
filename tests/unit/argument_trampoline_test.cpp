// The trampoline hands the integers over in array order and returns the routine's answer.
#include <gtest/gtest.h>

#include <cstdint>

#include "hooks/subscriber_routine.h"

namespace {

int noArgumentCalls = 0;
std::int32_t ORVANTA_CALLBACK NoArguments() {
    ++noArgumentCalls;
    return -7;
}
std::int32_t ORVANTA_CALLBACK One(std::int32_t a) {
    return a * 10;
}
std::int32_t ORVANTA_CALLBACK Two(std::int32_t a, std::int32_t b) {
    return a * 100 + b;
}
std::int32_t ORVANTA_CALLBACK Three(std::int32_t a, std::int32_t b, std::int32_t c) {
    return a * 10000 + b * 100 + c;
}
std::int32_t ORVANTA_CALLBACK FirstOf(std::int32_t a, std::int32_t) {
    return a;
}
std::int32_t ORVANTA_CALLBACK SecondOf(std::int32_t, std::int32_t b) {
    return b;
}
std::int32_t CallerCleansTwo(std::int32_t a, std::int32_t b) {
    return a - b;
}

TEST(ArgumentTrampoline, CountZeroOrBelow_CallsWithoutArgumentsAndReturnsResult) {
    noArgumentCalls = 0;
    const std::int32_t unused[1] = {99};

    EXPECT_EQ(ArgumentTrampoline(AddressOf(NoArguments), unused, 0, 0), -7);
    EXPECT_EQ(ArgumentTrampoline(AddressOf(NoArguments), unused, -3, 0), -7);
    EXPECT_EQ(noArgumentCalls, 2);
}

TEST(ArgumentTrampoline, FixedCounts_PassIntegersInArrayOrder) {
    const std::int32_t values[3] = {1, 2, 3};

    EXPECT_EQ(ArgumentTrampoline(AddressOf(One), values, 1, 0), 10);
    EXPECT_EQ(ArgumentTrampoline(AddressOf(Two), values, 2, 0), 102);
    EXPECT_EQ(ArgumentTrampoline(AddressOf(Three), values, 3, 0), 10203);
}

TEST(ArgumentTrampoline, CallerCleansFlag_CallsRoutineThatLeavesCleanupToCaller) {
    const std::int32_t values[2] = {9, 4};

    EXPECT_EQ(ArgumentTrampoline(AddressOf(CallerCleansTwo), values, 2, 1), 5);
}

TEST(ArgumentTrampoline, ExtremeValues_PassedUnchanged) {
    const std::int32_t values[2] = {-2147483647 - 1, 2147483647};

    EXPECT_EQ(ArgumentTrampoline(AddressOf(FirstOf), values, 2, 0), -2147483647 - 1);
    EXPECT_EQ(ArgumentTrampoline(AddressOf(SecondOf), values, 2, 0), 2147483647);
}

}  // namespace
