#include "tests/bench/timing_hooks.h"

#include "tests/bench/low_level_hook_pair.h"

namespace bench {

namespace {

PhaseCapture* gPhases = nullptr;
LowLevelHookPair gHooks;
void (*gAfterMouseEvent)(Phase phase, int index) = nullptr;

bool Record(ULONG_PTR extra, std::int64_t entry, std::int64_t duration, POINT point, Phase* phase,
            int* index) {
    if (!DecodeExtraInfo(extra, phase, index))
        return false;
    PhaseCapture& capture = gPhases[*phase];
    if (*index < 0 || static_cast<std::size_t>(*index) >= capture.hook.size())
        return false;
    capture.hook[*index] = HookSample{entry, duration, point.x, point.y, true};
    capture.hookCalls.fetch_add(1, std::memory_order_release);
    return true;
}

LRESULT CALLBACK TimingMouseHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code != HC_ACTION)
        return CallNextHookEx(nullptr, code, wParam, lParam);
    const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    const std::int64_t entry = Now();
    const LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
    const std::int64_t done = Now();
    Phase phase;
    int index;
    if (Record(event->dwExtraInfo, entry, done - entry, event->pt, &phase, &index) &&
        gAfterMouseEvent != nullptr)
        gAfterMouseEvent(phase, index);
    return result;
}

LRESULT CALLBACK TimingKeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code != HC_ACTION)
        return CallNextHookEx(nullptr, code, wParam, lParam);
    const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    const std::int64_t entry = Now();
    const LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
    const std::int64_t done = Now();
    Phase phase;
    int index;
    Record(event->dwExtraInfo, entry, done - entry, POINT{static_cast<LONG>(event->vkCode), 0},
           &phase, &index);
    return result;
}

}  // namespace

bool InstallTimingHooks(PhaseCapture* phases) {
    gPhases = phases;
    return gHooks.Install(TimingMouseHook, TimingKeyboardHook);
}

void SetAfterMouseEvent(void (*routine)(Phase phase, int index)) {
    gAfterMouseEvent = routine;
}

void RemoveTimingHooks() {
    gHooks.Remove();
}

}  // namespace bench
