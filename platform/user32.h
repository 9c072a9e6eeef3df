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
