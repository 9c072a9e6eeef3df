#pragma once
// The operations of the table that register and release system hotkeys, and the window procedure
// that hands the subclassed window's hotkey messages on under a number of its own.
#include <cstdint>

#include "hooks/hook_class.h"

constexpr std::uint32_t kHotKeyMessage = 786;  // WM_HOTKEY
constexpr std::uint32_t ForwardedHotKeyMessage = 32885;

std::int32_t SetHotKey(HOOK类& self, Optional<platform::Handle> window, OptionalInt virtualKey,
                       OptionalInt modifiers);
std::int32_t RemoveHotKey(HOOK类& self, OptionalInt id);

std::intptr_t ORVANTA_CALLBACK HotKeyWindowProc(platform::Handle window, std::uint32_t message,
                                                std::uintptr_t wParam, std::intptr_t lParam);
