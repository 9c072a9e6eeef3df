#include "platform/user32.h"

#include <windows.h>

namespace platform {

Handle SetWindowsHookExA(int idHook, HookProcedure procedure, Handle module,
                         std::uint32_t threadId) {
    // HookProcedure is declared with the same convention and the same-sized integers as HOOKPROC.
    HHOOK hook = ::SetWindowsHookExA(idHook, reinterpret_cast<HOOKPROC>(procedure),
                                     reinterpret_cast<HINSTANCE>(module), threadId);
    return reinterpret_cast<Handle>(hook);
}

std::intptr_t CallNextHookEx(Handle hook, int code, std::uintptr_t wParam, std::intptr_t lParam) {
    return ::CallNextHookEx(reinterpret_cast<HHOOK>(hook), code, wParam, lParam);
}

int UnhookWindowsHookEx(Handle hook) {
    return ::UnhookWindowsHookEx(reinterpret_cast<HHOOK>(hook));
}

Handle GetDesktopWindow() {
    return reinterpret_cast<Handle>(::GetDesktopWindow());
}

Handle GetWindowDC(Handle window) {
    return reinterpret_cast<Handle>(::GetWindowDC(reinterpret_cast<HWND>(window)));
}

int ReleaseDC(Handle window, Handle dc) {
    return ::ReleaseDC(reinterpret_cast<HWND>(window), reinterpret_cast<HDC>(dc));
}

int GetWindowRect(Handle window, Rect* rect) {
    RECT area{};
    const BOOL done = ::GetWindowRect(reinterpret_cast<HWND>(window), &area);
    if (done)
        *rect = Rect{area.left, area.top, area.right, area.bottom};
    return done;
}

int GetCursorPos(Point* point) {
    POINT position{};
    const BOOL done = ::GetCursorPos(&position);
    if (done)
        *point = Point{position.x, position.y};
    return done;
}

}  // namespace platform

namespace platform {

std::uint32_t MsgWaitForMultipleObjects(std::uint32_t count, const Handle* handles, int waitAll,
                                        std::uint32_t milliseconds, std::uint32_t wakeMask) {
    // Handle has the width and representation of HANDLE, so the array is passed as it is.
    return ::MsgWaitForMultipleObjects(count, reinterpret_cast<const HANDLE*>(handles), waitAll,
                                       milliseconds, wakeMask);
}

std::uint32_t MapVirtualKeyA(std::uint32_t code, std::uint32_t mapType) {
    return ::MapVirtualKeyA(code, mapType);
}

int ClientToScreen(Handle window, Point* point) {
    POINT position{point->x, point->y};
    const BOOL done = ::ClientToScreen(reinterpret_cast<HWND>(window), &position);
    if (done)
        *point = Point{position.x, position.y};
    return done;
}

Handle WindowFromPoint(Point point) {
    return reinterpret_cast<Handle>(::WindowFromPoint(POINT{point.x, point.y}));
}

std::uint32_t SendInput(std::uint32_t count, const SyntheticInput* inputs) {
    std::uint32_t sent = 0;
    // One call per event keeps the seam's record free of the platform's union layout.
    for (std::uint32_t i = 0; i < count; ++i) {
        INPUT input{};
        if (inputs[i].type == SyntheticInput::kKeyboard) {
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = inputs[i].virtualKey;
            input.ki.wScan = inputs[i].scanCode;
            input.ki.dwFlags = inputs[i].flags;
        } else {
            input.type = INPUT_MOUSE;
            input.mi.dx = inputs[i].dx;
            input.mi.dy = inputs[i].dy;
            input.mi.mouseData = inputs[i].mouseData;
            input.mi.dwFlags = inputs[i].flags;
        }
        sent += ::SendInput(1, &input, sizeof input);
    }
    return sent;
}

int GetSystemMetrics(int index) {
    return ::GetSystemMetrics(index);
}

std::uintptr_t SetTimer(Handle window, std::uintptr_t id, std::uint32_t milliseconds,
                        TimerProcedure procedure) {
    // TimerProcedure has TIMERPROC's convention and same-sized arguments.
    return ::SetTimer(reinterpret_cast<HWND>(window), id, milliseconds,
                      reinterpret_cast<TIMERPROC>(reinterpret_cast<void*>(procedure)));
}

int KillTimer(Handle window, std::uintptr_t id) {
    return ::KillTimer(reinterpret_cast<HWND>(window), id);
}

}  // namespace platform
