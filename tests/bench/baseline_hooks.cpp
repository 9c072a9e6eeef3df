/*
 * Installs one of two baseline hook pairs that mirror input by posting it to the target windows.
 * InstallBaselineHooks stores the targets and the origin in file-level globals, which the hook
 * procedures read when they run. The two kinds differ only in how a mouse move is posted: straight
 * from the hook, or from a new thread per event.
 */
#include "tests/bench/baseline_hooks.h"

#include "tests/bench/low_level_hook_pair.h"

namespace bench {

namespace {

std::vector<HWND> gTargets;
POINT gMasterOrigin{};
LowLevelHookPair gHooks;

void PostToTargets(UINT message, WPARAM wParam, LPARAM lParam) {
    for (HWND target : gTargets)
        PostMessageA(target, message, wParam, lParam);
}

// Subtracting the origin (the master's left and top plus the target's client offset) gives client
// coordinates; e.g. pointer (600, 150) with origin (488, 91) packs x 112 into the low word and y
// 59 into the high word.
LPARAM RelativePosition(const MSLLHOOKSTRUCT& event) {
    return MAKELPARAM(event.pt.x - gMasterOrigin.x, event.pt.y - gMasterOrigin.y);
}

LRESULT CALLBACK BareMouseHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == WM_MOUSEMOVE)
        PostToTargets(WM_MOUSEMOVE, 0,
                      RelativePosition(*reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

DWORD WINAPI PostMoveToTargets(void* position) {
    PostToTargets(WM_MOUSEMOVE, 0, reinterpret_cast<LPARAM>(position));
    return 0;
}

LRESULT CALLBACK ThreadPerEventMouseHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == WM_MOUSEMOVE) {
        const LPARAM position = RelativePosition(*reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam));
        // The packed position is passed as the thread argument itself, so the thread shares no
        // memory with the hook; the handle is closed at once because nothing waits on it.
        HANDLE thread = CreateThread(nullptr, 0, PostMoveToTargets,
                                     reinterpret_cast<void*>(position), 0, nullptr);
        if (thread != nullptr)
            CloseHandle(thread);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
    // A low-level keyboard hook's wParam is the message itself, so it is reposted as is, with the
    // virtual-key code as the target's wParam.
    if (code == HC_ACTION && (wParam == WM_KEYDOWN || wParam == WM_KEYUP))
        PostToTargets(static_cast<UINT>(wParam),
                      reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode, 0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool InstallBaselineHooks(Baseline kind, const std::vector<HWND>& targets, RECT masterWindowRect,
                          POINT targetClientOffset) {
    gTargets = targets;
    gMasterOrigin = POINT{masterWindowRect.left + targetClientOffset.x,
                          masterWindowRect.top + targetClientOffset.y};
    return gHooks.Install(kind == Baseline::kBare ? BareMouseHook : ThreadPerEventMouseHook,
                          KeyboardHook);
}

void RemoveBaselineHooks() {
    gHooks.Remove();
}

}  // namespace bench
