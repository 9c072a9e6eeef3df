#pragma once
// The event player: one synthetic input event at a time, through the journal-playback hook where
// the platform serves it, and with SendInput where it does not.
#include <cstdint>

#include "hooks/hook_class.h"
#include "platform/types.h"

void PlayEvent(HOOK类& self, platform::Handle window, std::int32_t message, std::int32_t paramL,
               std::int32_t paramH);

std::intptr_t ORVANTA_CALLBACK PlaybackHookProc(int code, std::uintptr_t wParam,
                                                std::intptr_t lParam);

// How long the platform may leave a pending event unasked (or asked but not moved past) while
// the queue is served, before the player stops relying on the hook.
constexpr std::uint32_t kPlaybackGrantMilliseconds = 250;

// The player's shares of the process-wide set-up and clean-up.
void InitPlaybackGlobals();
void FreePlaybackGlobals();

// Plays one journal event with SendInput: the same key with its scan code, the same button or
// wheel, at the event's absolute screen point.
void PlayEventBySendInput(const platform::EVENTMSG& event);
