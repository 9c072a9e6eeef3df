#include "hooks/low_level_hooks.h"

#include <algorithm>
#include <vector>

#include "hooks/hook_state.h"
#include "platform/kernel32.h"
#include "platform/memory.h"
#include "platform/user32.h"

namespace {

constexpr int kLowLevelKeyboardHook = 13;
constexpr int kLowLevelMouseHook = 14;

using SubscriberList = std::vector<SubscriberRoutine>;

// While the hook is installed a routine is listed at most once. Without a hook (never installed,
// or its installation failed) the routine is appended unchecked and the installation is tried
// again, so a failed start can be retried by subscribing once more.
std::int32_t AddSubscriber(platform::Handle& hook, SubscriberList& list, SubscriberRoutine routine,
                           int hookKind, platform::HookProcedure procedure) {
    if (hook != 0) {
        if (std::find(list.begin(), list.end(), routine) != list.end())
            return 0;
        list.push_back(routine);
        return 1;
    }
    list.push_back(routine);
    hook = platform::SetWindowsHookExA(hookKind, procedure, platform::GetModuleHandleA(nullptr), 0);
    return 1;
}

void RemoveHook(platform::Handle& hook, SubscriberList& list) {
    platform::UnhookWindowsHookEx(hook);
    hook = 0;
    list.clear();
}

// Newest subscriber first; the first non-zero result swallows the event. The number of calls is
// fixed when the event arrives, but a subscriber may change the list while it runs (by serving
// messages), so each position is counted back from the list's current end and the dispatch stops
// once no such position exists.
bool DispatchSwallows(const SubscriberList& list, const std::int32_t* arguments,
                      std::int32_t count) {
    const std::size_t calls = list.size();
    for (std::size_t k = 1; k <= calls; ++k) {
        if (list.size() < k)
            break;
        const SubscriberRoutine routine = list[list.size() - k];
        if (ArgumentTrampoline(routine, arguments, count, 0) != 0)
            return true;
    }
    return false;
}

}  // namespace

std::int32_t AddKeyboardSubscriber(HOOK类& /*self*/, KeyboardSubscriber routine) {
    return AddSubscriber(gHook.KeyboardHook, *gHook.KeyboardSubscribers, AddressOf(routine),
                         kLowLevelKeyboardHook, KeyboardHookProc);
}

void RemoveKeyboardHook(HOOK类& /*self*/) {
    RemoveHook(gHook.KeyboardHook, *gHook.KeyboardSubscribers);
}

std::int32_t AddMouseSubscriber(HOOK类& /*self*/, MouseSubscriber routine) {
    return AddSubscriber(gHook.MouseHook, *gHook.MouseSubscribers, AddressOf(routine),
                         kLowLevelMouseHook, MouseHookProc);
}

void RemoveMouseHook(HOOK类& /*self*/) {
    RemoveHook(gHook.MouseHook, *gHook.MouseSubscribers);
}

// An event that no subscriber swallows is not handed to the next keyboard hook: the result 0
// alone lets the system deliver it.
std::intptr_t ORVANTA_CALLBACK KeyboardHookProc(int code, std::uintptr_t message,
                                                std::intptr_t record) {
    if (code != 0)
        return platform::CallNextHookEx(gHook.KeyboardHook, code, message, record);
    platform::KeyboardLowLevelRecord event;
    platform::RtlMoveMemory(&event, reinterpret_cast<const void*>(record), sizeof event);
    const std::int32_t arguments[2] = {static_cast<std::int32_t>(event.vkCode),
                                       static_cast<std::int32_t>(message)};
    if (DispatchSwallows(*gHook.KeyboardSubscribers, arguments, 2))
        return 1;
    return 0;
}

platform::Point MouseEventPoint() {
    return gHook.MouseEventPoint;
}

std::intptr_t ORVANTA_CALLBACK MouseHookProc(int code, std::uintptr_t message,
                                             std::intptr_t record) {
    if (code != 0)
        return platform::CallNextHookEx(gHook.MouseHook, code, message, record);
    platform::MouseLowLevelRecord event;
    platform::RtlMoveMemory(&event, reinterpret_cast<const void*>(record), sizeof event);
    gHook.MouseEventPoint = event.pt;
    const std::int32_t arguments[1] = {static_cast<std::int32_t>(message)};
    if (DispatchSwallows(*gHook.MouseSubscribers, arguments, 1))
        return 1;
    return platform::CallNextHookEx(gHook.MouseHook, code, message, record);
}
