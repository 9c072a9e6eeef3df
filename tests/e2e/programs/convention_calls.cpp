#include "tests/e2e/programs/convention_calls.h"

#include "hooks/subscriber_routine.h"

namespace {

using Trampoline = std::int32_t (*)(SubscriberRoutine, const std::int32_t*, std::int32_t,
                                    std::int32_t);

}  // namespace

// Calls trampoline(routine, integers, count, callerCleans) and stores in *stackShift how far the
// stack pointer moved across that call, which for a correct cdecl call is zero. It has to be
// machine code: a compiler may keep its own pushes pending across calls, so two readings of the
// stack pointer from C++ would not mean anything.
extern "C" std::int32_t CallMeasuringStack(Trampoline trampoline, SubscriberRoutine routine,
                                           const std::int32_t* integers, std::int32_t count,
                                           std::int32_t callerCleans, std::int32_t* stackShift);

#if defined(__i386__)
// The callee sees the stack aligned as a compiled caller would leave it (8 bytes of padding after
// the saved %esi), in case it keeps aligned values on the stack.
asm(R"(
    .text
    .globl _CallMeasuringStack
_CallMeasuringStack:
    pushl %esi
    movl %esp, %esi
    subl $8, %esp
    pushl 24(%esi)
    pushl 20(%esi)
    pushl 16(%esi)
    pushl 12(%esi)
    call *8(%esi)
    addl $24, %esp
    movl %esp, %ecx
    subl %esi, %ecx
    movl 28(%esi), %edx
    movl %ecx, (%edx)
    movl %esi, %esp
    popl %esi
    ret
)");
#else
extern "C" std::int32_t CallMeasuringStack(Trampoline trampoline, SubscriberRoutine routine,
                                           const std::int32_t* integers, std::int32_t count,
                                           std::int32_t callerCleans, std::int32_t* stackShift) {
    *stackShift = 0;  // one convention only: the caller always removes the arguments
    return trampoline(routine, integers, count, callerCleans);
}
#endif

namespace {

constexpr std::int32_t kMaxArguments = 3;

// What the last routine called received.
std::int32_t gReceived[kMaxArguments];
std::int32_t gReceivedCount = -1;

std::int32_t Receive(std::int32_t count, std::int32_t a = 0, std::int32_t b = 0,
                     std::int32_t c = 0) {
    gReceived[0] = a;
    gReceived[1] = b;
    gReceived[2] = c;
    gReceivedCount = count;
    return ConventionFingerprint(gReceived, count);
}

std::int32_t ORVANTA_CALLBACK Callee0() {
    return Receive(0);
}
std::int32_t ORVANTA_CALLBACK Callee1(std::int32_t a) {
    return Receive(1, a);
}
std::int32_t ORVANTA_CALLBACK Callee2(std::int32_t a, std::int32_t b) {
    return Receive(2, a, b);
}
std::int32_t ORVANTA_CALLBACK Callee3(std::int32_t a, std::int32_t b, std::int32_t c) {
    return Receive(3, a, b, c);
}
std::int32_t Caller0() {
    return Receive(0);
}
std::int32_t Caller1(std::int32_t a) {
    return Receive(1, a);
}
std::int32_t Caller2(std::int32_t a, std::int32_t b) {
    return Receive(2, a, b);
}
std::int32_t Caller3(std::int32_t a, std::int32_t b, std::int32_t c) {
    return Receive(3, a, b, c);
}

struct Routine {
    const char* name;
    SubscriberRoutine address;
    std::int32_t count;
    std::int32_t callerCleans;
};

}  // namespace

std::int32_t ConventionFingerprint(const std::int32_t* arguments, std::int32_t count) {
    std::uint32_t folded = 7u + static_cast<std::uint32_t>(count);
    for (std::int32_t i = 0; i < count; ++i)
        folded = folded * 31u + static_cast<std::uint32_t>(arguments[i]);
    return static_cast<std::int32_t>(folded);
}

std::vector<ConventionCall> CallEveryConvention(std::int32_t first, std::int32_t second,
                                                std::int32_t third) {
    const Routine routines[] = {
        {"callee0", AddressOf(Callee0), 0, 0}, {"callee1", AddressOf(Callee1), 1, 0},
        {"callee2", AddressOf(Callee2), 2, 0}, {"callee3", AddressOf(Callee3), 3, 0},
        {"caller0", AddressOf(Caller0), 0, 1}, {"caller1", AddressOf(Caller1), 1, 1},
        {"caller2", AddressOf(Caller2), 2, 1}, {"caller3", AddressOf(Caller3), 3, 1},
    };
    const std::int32_t given[kMaxArguments] = {first, second, third};
    std::vector<ConventionCall> calls;
    for (const Routine& routine : routines) {
        gReceivedCount = -1;
        std::int32_t stackShift = -1;
        const std::int32_t result =
            CallMeasuringStack(ArgumentTrampoline, routine.address, given, routine.count,
                               routine.callerCleans, &stackShift);
        ConventionCall call;
        call.result = result;
        call.line = std::string("call ") + routine.name;
        bool argumentsRight = gReceivedCount == routine.count;
        for (std::int32_t i = 0; i < gReceivedCount && i < kMaxArguments; ++i) {
            call.line += " " + std::to_string(gReceived[i]);
            argumentsRight = argumentsRight && gReceived[i] == given[i];
        }
        call.line += " -> " + std::to_string(result) + " stack " + std::to_string(stackShift);
        call.correct = argumentsRight && stackShift == 0 &&
                       result == ConventionFingerprint(given, routine.count);
        calls.push_back(call);
    }
    return calls;
}
