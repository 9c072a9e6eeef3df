#pragma once
// Orvanta itself as the benchmark runs it: the real main window, hook class and mirroring
// subscribers, with the master and the targets listed and bound through the plug-in.
#include <string>
#include <vector>

#include "tests/bench/bench_windows.h"

namespace bench {

// On the hook thread, before the timing hooks; false with the reason when Orvanta cannot run.
bool SetUpOrvanta(const BenchWindows& windows, std::string* reason);
void TearDownOrvanta();

// For each event of the phase with the pointer off the master, times one more call of the mouse
// subscriber, made directly right after the hook chain has passed the event: every query and
// read the subscriber makes for an event, without the hook chain around it and with no thread
// start. Wine reads the pointer from the X server whenever it has not moved for 100 ms, so the
// subscriber is only timed while events keep coming, as they do when the tool runs it.
void TimeSubscriberAlone(Phase phase, int index);
std::vector<double> SubscriberAloneMicroseconds();

}  // namespace bench
