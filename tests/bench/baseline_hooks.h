#pragma once
// The two floors Orvanta is measured against. Both post WM_MOUSEMOVE straight to every target, at
// the pointer's place relative to the master's window rectangle, in the target's client
// coordinates as a plug-in would: the bare floor from inside the hook, the design's floor from one
// new thread per event. Both replay keys from inside the
// keyboard hook, as the design does.
#include <windows.h>

#include <atomic>
#include <vector>

namespace bench {

enum class Baseline { kBare, kThreadPerEvent };

bool InstallBaselineHooks(Baseline kind, const std::vector<HWND>& targets, RECT masterWindowRect,
                          POINT targetClientOffset);
void RemoveBaselineHooks();

}  // namespace bench
