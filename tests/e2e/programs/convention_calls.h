#pragma once
// Routines of both calling conventions, callee-cleans and caller-cleans, each taking none to three
// integers, called through the trampoline that the hook class dispatches its subscribers with.
// On 32-bit x86 the two conventions differ in who removes the arguments from the stack, and a
// mix-up there shows as a shifted stack pointer after the call, or as a crash soon after; on
// x86_64 there is one convention, so only the arguments and results can be wrong there.
#include <cstdint>
#include <string>
#include <vector>

struct ConventionCall {
    std::string line;  // "call callee2 65 256 -> 264451 stack 0"
    std::int32_t result = 0;
    bool correct = false;
};

// Calls each of the eight routines with the first count of (first, second, third) and reports
// what each received, what it returned, and by how many bytes the stack pointer moved across the
// trampoline call. A call is correct when the routine received exactly those integers in that
// order, its result came back unchanged and the stack pointer did not move.
std::vector<ConventionCall> CallEveryConvention(std::int32_t first, std::int32_t second,
                                                std::int32_t third);

// What every routine returns for its arguments: folds them in order, so a swapped or missing
// argument changes the result.
std::int32_t ConventionFingerprint(const std::int32_t* arguments, std::int32_t count);
