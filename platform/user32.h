#pragma once
// The user32 routines that hooks/ and app/ call, under their own ANSI names.
#include "platform/types.h"

namespace platform {

Handle SetWindowsHookExA(int idHook, HookProcedure procedure, Handle module,
                         std::uint32_t threadId);
std::intptr_t CallNextHookEx(Handle hook, int code, std::uintptr_t wParam, std::intptr_t lParam);
int UnhookWindowsHookEx(Handle hook);

Handle GetDesktopWindow();
Handle GetWindowDC(Handle window);
int ReleaseDC(Handle window, Handle dc);
int GetWindowRect(Handle window, Rect* rect);
int GetCursorPos(Point* point);

// Hotkeys, window subclassing and the keyboard layout, for the journal hooks and the hotkeys.
// A window procedure, and a routine called in its manner through CallWindowProcA.
using WindowProcedure = std::intptr_t(ORVANTA_CALLBACK*)(Handle window, std::uint32_t message,
                                                         std::uintptr_t wParam,
                                                         std::intptr_t lParam);
constexpr int kGwlpWndProc = -4;  // GWLP_WNDPROC
// Pointer-sized, so that a 64-bit window procedure's address survives the round trip.
std::intptr_t SetWindowLongPtrA(Handle window, int index, std::intptr_t value);
std::intptr_t GetWindowLongPtrA(Handle window, int index);
std::intptr_t CallWindowProcA(std::intptr_t procedure, Handle window, std::uint32_t message,
                              std::uintptr_t wParam, std::intptr_t lParam);
int RegisterHotKey(Handle window, int id, std::uint32_t modifiers, std::uint32_t virtualKey);
int UnregisterHotKey(Handle window, int id);
std::uint32_t MapVirtualKeyA(std::uint32_t code, std::uint32_t mapType);

}  // namespace platform
