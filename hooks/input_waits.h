#pragma once
// The operations of the table that block until the next key press or mouse button, serving the
// queue meanwhile, and the low-level hook procedures they install for the length of the wait.
#include <cstdint>

#include "hooks/hook_class.h"

std::int32_t WaitForKey(HOOK类& self);
std::int32_t WaitForMouseButton(HOOK类& self);

std::intptr_t ORVANTA_CALLBACK WaitKeyHookProc(int code, std::uintptr_t wParam,
                                               std::intptr_t lParam);
std::intptr_t ORVANTA_CALLBACK WaitMouseHookProc(int code, std::uintptr_t wParam,
                                                 std::intptr_t lParam);
