#pragma once
// Window procedures, subclassing and hotkeys on the simulated desktop.
#include <cstdint>

#include "platform/types.h"
#include "platform/user32.h"

namespace sim {

// A window of this program, whose procedure the seam's SetWindowLongPtrA can replace. Any other
// handle, 0 included, names no window: replacing its procedure fails and returns 0.
void AddWindowWithProcedure(platform::Handle window, platform::WindowProcedure procedure);
std::intptr_t WindowProcedureOf(platform::Handle window);
// Dispatches a message to the window's current procedure and returns its result.
std::intptr_t SendWindowMessage(platform::Handle window, std::uint32_t message,
                                std::uintptr_t wParam, std::intptr_t lParam);

// The next n hotkey registrations are refused.
void FailNextHotKeyRegistrations(int n);
int ActiveHotKeyCount();

struct HotKeyPress {
    bool registered = false;      // a registration for the combination was active
    platform::Handle window = 0;  // where the hotkey message went; 0: the thread's queue
    std::intptr_t result = 0;     // the window procedure's answer
};
// The user presses the combination: the platform sends WM_HOTKEY (786) with the id and
// (modifiers | virtual key << 16) to the registered window's current procedure.
HotKeyPress PressHotKey(std::uint32_t modifiers, std::uint32_t virtualKey);

// Back to no windows and no hotkeys; part of sim::Reset.
void ResetWindowProcedures();

}  // namespace sim
