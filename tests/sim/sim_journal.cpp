/*
 * Backs the journal-record simulation. A fixed table of virtual-key and scan-code pairs answers
 * layout lookups in both directions, and recording an event passes the event's address through the
 * shared hook dispatch under the journal-record kind, so hooks can rewrite it in place.
 */
#include "tests/sim/sim_journal.h"

#include <string>

#include "platform/user32.h"
#include "tests/sim/sim_state.h"

namespace {

struct KeyMapping {
    std::uint32_t virtualKey;
    std::uint32_t scanCode;
};

constexpr KeyMapping kLayout[] = {
    {27, sim::kScanEscape}, {13, 0x1C}, {16, 0x2A}, {17, 0x1D}, {18, 0x38},
    {65, sim::kScanA},      {66, 0x30}, {81, 0x10},
};

constexpr std::uint32_t kVirtualKeyToScanCode = 0;
constexpr std::uint32_t kScanCodeToVirtualKey = 1;

}  // namespace

namespace sim {

std::uint32_t LayoutMapVirtualKey(std::uint32_t code, std::uint32_t mapType) {
    // Searches in table order and the first match wins; any other map type or code returns 0.
    for (const KeyMapping& key : kLayout) {
        if (mapType == kVirtualKeyToScanCode && key.virtualKey == code)
            return key.scanCode;
        if (mapType == kScanCodeToVirtualKey && key.scanCode == code)
            return key.virtualKey;
    }
    return 0;
}

EventOutcome RecordJournalEvent(platform::EVENTMSG& event, int code) {
    return SendHookEvent(kJournalRecord, code, 0, reinterpret_cast<std::intptr_t>(&event));
}

}  // namespace sim
