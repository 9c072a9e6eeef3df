// The lParam a real keystroke carries, so that a target's TranslateMessage and its own key
// handling see the same bits as for a key the user pressed.
#pragma once

#include <windows.h>

// Repeat count 1, the key's scan code, the extended-key bit, and bit 30 when the key was
// already down (an auto-repeat).
LPARAM KeyDownLParam(UINT vk, bool wasDown);

// Repeat count 1, the scan code, the extended-key bit, previous state 1 and transition 1.
LPARAM KeyUpLParam(UINT vk);
