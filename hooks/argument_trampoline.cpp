#include "hooks/subscriber_routine.h"

namespace {

// The widest subscriber kind takes three integers; a longer list is cut to what any routine of
// ours can take rather than read past what the caller gave.
constexpr std::int32_t kMaxArguments = 3;

template <typename Int>
using Callee0 = Int(ORVANTA_CALLBACK*)();
template <typename Int>
using Callee1 = Int(ORVANTA_CALLBACK*)(Int);
template <typename Int>
using Callee2 = Int(ORVANTA_CALLBACK*)(Int, Int);
template <typename Int>
using Callee3 = Int(ORVANTA_CALLBACK*)(Int, Int, Int);

using Caller0 = std::int32_t (*)();
using Caller1 = std::int32_t (*)(std::int32_t);
using Caller2 = std::int32_t (*)(std::int32_t, std::int32_t);
using Caller3 = std::int32_t (*)(std::int32_t, std::int32_t, std::int32_t);

template <typename F0, typename F1, typename F2, typename F3>
std::int32_t CallWith(SubscriberRoutine routine, const std::int32_t* a, std::int32_t count) {
    switch (count) {
        case 1:
            return reinterpret_cast<F1>(routine)(a[0]);
        case 2:
            return reinterpret_cast<F2>(routine)(a[0], a[1]);
        case 3:
            return reinterpret_cast<F3>(routine)(a[0], a[1], a[2]);
        default:
            return reinterpret_cast<F0>(routine)();
    }
}

}  // namespace

std::int32_t ArgumentTrampoline(SubscriberRoutine routine, const std::int32_t* integers,
                                std::int32_t count, std::int32_t callerCleans) {
    if (count < 1 || integers == nullptr)
        count = 0;
    if (count > kMaxArguments)
        count = kMaxArguments;
    if (callerCleans != 0)
        return CallWith<Caller0, Caller1, Caller2, Caller3>(routine, integers, count);
    return CallWith<Callee0<std::int32_t>, Callee1<std::int32_t>, Callee2<std::int32_t>,
                    Callee3<std::int32_t>>(routine, integers, count);
}
