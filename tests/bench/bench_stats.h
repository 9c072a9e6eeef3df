#pragma once
// Turns what a run recorded into the figures the report prints.
#include <cstddef>
#include <string>
#include <vector>

#include "tests/bench/bench_capture.h"
#include "tests/bench/bench_windows.h"

namespace bench {

struct Spread {
    std::size_t count = 0;
    double p50 = 0, p99 = 0, max = 0;
};
Spread SpreadOf(std::vector<double> values);

struct DeliveryFigures {
    std::size_t eventsSent = 0;
    std::size_t eventsHooked = 0;
    Spread hookMicroseconds;       // time in the hook chain per event
    Spread hookDelayMicroseconds;  // from the send to the hook's entry
    std::size_t expected = 0;      // events times targets
    std::size_t received = 0;      // messages the targets got in this phase
    std::size_t delivered = 0;     // (target, event) pairs that arrived at least once
    std::size_t lost = 0;          // expected minus delivered
    std::size_t duplicates = 0;    // a second message for one event at one target
    std::size_t unmatched = 0;     // a message that names no event of this phase
    std::size_t outOfOrder = 0;    // a message for an earlier event than one already received
    Spread latencyMilliseconds;    // from the send to each target's first receipt
    // From the n-th send to a target's n-th message: the delay of the message each move caused,
    // even where the message carries another move's point.
    Spread orderLatencyMilliseconds;
    int targetsAtLastPosition = 0;  // targets whose last message holds the last event's point
};

// Pointer moves: each target's message is mapped back to its event by its position, which is the
// event's point relative to the master's window rectangle, in the target's client coordinates.
DeliveryFigures MoveFigures(const PhaseCapture& capture, const BenchWindows& windows,
                            RECT masterWindowRect);
// Keys: the n-th key message a target gets belongs to the n-th key event.
DeliveryFigures KeyFigures(const PhaseCapture& capture, const BenchWindows& windows);

}  // namespace bench
