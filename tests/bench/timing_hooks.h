#pragma once
// Low-level hooks that time the hook chain under them. Installed last on the hook thread, they are
// called first, and each times its CallNextHookEx, which runs the hooks installed before it.
#include "tests/bench/bench_capture.h"

namespace bench {

// phases[kPhaseCount]; each phase's hook array must be sized for its events before any arrive.
bool InstallTimingHooks(PhaseCapture* phases);
// Called on the hook thread after each injected mouse event has passed the chain and been timed.
void SetAfterMouseEvent(void (*routine)(Phase phase, int index));
void RemoveTimingHooks();

}  // namespace bench
