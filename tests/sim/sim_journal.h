#pragma once
// The journal-record hook on the simulated desktop, and the keyboard layout it consults.
#include <cstdint>

#include "platform/types.h"
#include "tests/sim/sim_desktop.h"

namespace sim {

constexpr int kJournalRecord = 0;

// Hands one recorded event to the journal-record hooks, newest first, as the system does when it
// takes an input message from its queue. Hooks may rewrite the record in place.
EventOutcome RecordJournalEvent(platform::EVENTMSG& event, int code = 0);

// The simulated layout maps these keys both ways (MapVirtualKeyA types 0 and 1); any other code
// maps to 0, as the system's does for codes it does not know.
constexpr std::uint32_t kScanA = 0x1E;
constexpr std::uint32_t kScanEscape = 0x01;
// The layout's answer to MapVirtualKeyA, for the simulated MapVirtualKeyA (which tests may also
// give answers of their own).
std::uint32_t LayoutMapVirtualKey(std::uint32_t code, std::uint32_t mapType);

}  // namespace sim
