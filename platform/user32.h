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

}  // namespace platform

// Waiting on the message queue, input synthesis, thread timers and window geometry, for the
// hook class's delay, waits and event player.
namespace platform {

// One synthetic keyboard or mouse event for SendInput; flags are the platform's KEYEVENTF_ or
// MOUSEEVENTF_ values, and an absolute mouse position is normalised to 0..65535 by the caller.
struct SyntheticInput {
    enum Kind : std::uint32_t { kMouse = 0, kKeyboard = 1 };
    Kind type = kMouse;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint32_t mouseData = 0;
    std::uint32_t flags = 0;
    std::uint16_t virtualKey = 0;
    std::uint16_t scanCode = 0;
};

// A thread timer's routine: window (0), WM_TIMER, the timer's id, the tick count.
using TimerProcedure = void(ORVANTA_CALLBACK*)(Handle window, std::uint32_t message,
                                               std::uintptr_t id, std::uint32_t time);

std::uint32_t MsgWaitForMultipleObjects(std::uint32_t count, const Handle* handles, int waitAll,
                                        std::uint32_t milliseconds, std::uint32_t wakeMask);
std::uint32_t MapVirtualKeyA(std::uint32_t code, std::uint32_t mapType);
int ClientToScreen(Handle window, Point* point);
Handle WindowFromPoint(Point point);
std::uint32_t SendInput(std::uint32_t count, const SyntheticInput* inputs);
int GetSystemMetrics(int index);
std::uintptr_t SetTimer(Handle window, std::uintptr_t id, std::uint32_t milliseconds,
                        TimerProcedure procedure);
int KillTimer(Handle window, std::uintptr_t id);

}  // namespace platform
