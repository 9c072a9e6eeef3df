#pragma once
// Journal playback and input synthesis on the simulated desktop: a journal-playback hook that the
// system serves or (like Wine) never calls, SendInput captured, and the user32 routines that
// turn keys and points into what the player plays.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/types.h"
#include "platform/user32.h"

namespace sim {

constexpr int kJournalPlayback = 1;

// Served: every pass over the queue asks an installed journal-playback hook for its event
// (HC_GETNEXT) and then moves past it (HC_SKIP), as Windows did. Not served (the start state):
// the hook installs but is never called, as under Wine.
void SetJournalPlaybackServed(bool served);
// The events the served hook handed over, in order.
std::vector<platform::EVENTMSG> PlayedByJournal();
// Called after each event the served hook handed over, e.g. to move the pointer between events.
void OnJournalEventPlayed(std::function<void(const platform::EVENTMSG&)> observer);

// Drives the newest journal-playback hook by hand: HC_GETNEXT into a fresh record, or HC_SKIP.
// result receives what the hook procedure returned.
platform::EVENTMSG JournalGetNext(std::intptr_t* result = nullptr);
std::intptr_t JournalSkip();

// Everything SendInput was given, in order; absolute moves also move the cursor.
std::vector<platform::SyntheticInput> SentInputs();

// MapVirtualKeyA's answers (virtual key to scan code); unknown keys give 0.
void SetScanCode(std::uint32_t virtualKey, std::uint32_t scanCode);
// The virtual screen (1920 x 1080 at 0, 0 unless a test says otherwise).
void SetVirtualScreen(platform::Rect screen);

// Internal to the simulated desktop.
void ServeJournalPlayback();
void ResetPlayback();

}  // namespace sim
