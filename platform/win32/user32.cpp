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
