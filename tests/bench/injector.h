#pragma once
// Real input through SendInput at a steady rate, each event stamped just before it is sent and
// tagged with its phase and number.
#include <windows.h>

#include <vector>

#include "tests/bench/bench_capture.h"

namespace bench {

// Screen points, one per event; the phase's sent array receives each send time.
void InjectMoves(Phase phase, const std::vector<POINT>& points, double eventsPerSecond,
                 PhaseCapture& capture);
// Alternating key-down and key-up events of one key, count events in all.
void InjectKeys(Phase phase, WORD virtualKey, int count, double eventsPerSecond,
                PhaseCapture& capture);

// A path of distinct points inside a window rectangle: rows of 3-pixel steps, starting at the
// given step, so that two phases can use parts of one rectangle that do not overlap.
std::vector<POINT> PathIn(RECT windowRect, int count, int firstStep);
constexpr int kDistinctPathPoints = 120 * 90;

}  // namespace bench
