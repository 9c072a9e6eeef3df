#include <windows.h>

namespace {

// On 32-bit the platform's headers make the pointer-sized names macros for the 32-bit calls,
// which would rename the seam's own routines below; they are reached through these instead.
LONG_PTR SystemSetWindowLongPtr(HWND window, int index, LONG_PTR value) {
    return ::SetWindowLongPtrA(window, index, value);
}
LONG_PTR SystemGetWindowLongPtr(HWND window, int index) {
    return ::GetWindowLongPtrA(window, index);
}

}  // namespace

#undef SetWindowLongPtrA
#undef GetWindowLongPtrA

#include "platform/user32.h"

namespace platform {

std::intptr_t SetWindowLongPtrA(Handle window, int index, std::intptr_t value) {
    return SystemSetWindowLongPtr(reinterpret_cast<HWND>(window), index, value);
}

std::intptr_t GetWindowLongPtrA(Handle window, int index) {
    return SystemGetWindowLongPtr(reinterpret_cast<HWND>(window), index);
}

std::intptr_t CallWindowProcA(std::intptr_t procedure, Handle window, std::uint32_t message,
                              std::uintptr_t wParam, std::intptr_t lParam) {
    // The value may also be a procedure handle that only CallWindowProcA understands, as
    // GetWindowLongPtrA hands out for procedures of the other character set.
    return ::CallWindowProcA(reinterpret_cast<WNDPROC>(procedure), reinterpret_cast<HWND>(window),
                             message, wParam, lParam);
}

int RegisterHotKey(Handle window, int id, std::uint32_t modifiers, std::uint32_t virtualKey) {
    return ::RegisterHotKey(reinterpret_cast<HWND>(window), id, modifiers, virtualKey);
}

int UnregisterHotKey(Handle window, int id) {
    return ::UnregisterHotKey(reinterpret_cast<HWND>(window), id);
}

}  // namespace platform
