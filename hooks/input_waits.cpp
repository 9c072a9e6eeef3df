#include "hooks/input_waits.h"

#include "hooks/hook_state.h"
#include "hooks/serving_delay.h"
#include "platform/kernel32.h"
#include "platform/memory.h"
#include "platform/user32.h"

namespace {

constexpr int kLowLevelKeyboardHook = 13;
constexpr int kLowLevelMouseHook = 14;
constexpr std::uintptr_t kKeyDown = 0x100;
constexpr std::uintptr_t kSystemKeyDown = 0x104;
constexpr std::int32_t kMouseMove = 0x200;
constexpr std::int32_t kPassMilliseconds = 10;

// The hook procedure ends the wait by clearing the handle; the loop looks once per pass. A wait
// that starts while one of its kind is running (from an event served inside it) shares that
// wait instead of installing a second hook over the first one's handle, so both return the same
// next event. A hook that cannot be installed ends the wait at once with no event.
std::int32_t WaitOnHook(platform::Handle& hook, const std::int32_t& result, int kind,
                        platform::HookProcedure procedure) {
    if (hook == 0) {
        hook = platform::SetWindowsHookExA(kind, procedure, platform::GetModuleHandleA(nullptr), 0);
        if (hook == 0)
            return 0;
    }
    while (hook != 0)
        ServingDelay(kPassMilliseconds);
    return result;
}

void EndWait(platform::Handle& hook) {
    platform::UnhookWindowsHookEx(hook);
    hook = 0;
}

}  // namespace

std::int32_t WaitForKey(HOOK类& /*self*/) {
    return WaitOnHook(gHook.WaitKeyHook, gHook.WaitKeyResult, kLowLevelKeyboardHook,
                      WaitKeyHookProc);
}

std::int32_t WaitForMouseButton(HOOK类& /*self*/) {
    return WaitOnHook(gHook.WaitMouseHook, gHook.WaitMouseResult, kLowLevelMouseHook,
                      WaitMouseHookProc);
}

// The event is never swallowed: the key that ends the wait still reaches its window.
std::intptr_t ORVANTA_CALLBACK WaitKeyHookProc(int code, std::uintptr_t wParam,
                                               std::intptr_t lParam) {
    if (code == 0 && (wParam == kKeyDown || wParam == kSystemKeyDown) && gHook.WaitKeyHook != 0) {
        platform::KeyboardLowLevelRecord event;
        platform::RtlMoveMemory(&event, reinterpret_cast<const void*>(lParam), sizeof event);
        gHook.WaitKeyResult = static_cast<std::int32_t>(event.vkCode);
        EndWait(gHook.WaitKeyHook);
    }
    return platform::CallNextHookEx(gHook.WaitKeyHook, code, wParam, lParam);
}

std::intptr_t ORVANTA_CALLBACK WaitMouseHookProc(int code, std::uintptr_t wParam,
                                                 std::intptr_t lParam) {
    if (code == 0 && static_cast<std::int32_t>(wParam) > kMouseMove && gHook.WaitMouseHook != 0) {
        gHook.WaitMouseResult = static_cast<std::int32_t>(wParam);
        EndWait(gHook.WaitMouseHook);
    }
    return platform::CallNextHookEx(gHook.WaitMouseHook, code, wParam, lParam);
}
