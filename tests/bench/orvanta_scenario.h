#pragma once
// Orvanta itself as the benchmark runs it: the real main window, hook class and mirroring
// subscribers, with the master and the targets listed and bound through the plug-in.
#include <string>

#include "tests/bench/bench_windows.h"

namespace bench {

// On the hook thread, before the timing hooks; false with the reason when Orvanta cannot run.
bool SetUpOrvanta(const BenchWindows& windows, std::string* reason);
void TearDownOrvanta();

}  // namespace bench
