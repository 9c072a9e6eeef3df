/*
 * Gives how many performance-counter ticks make one microsecond, for converting timestamps.
 */
#include "tests/bench/bench_capture.h"

namespace bench {

double TicksPerMicrosecond() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1e6;
}

}  // namespace bench
