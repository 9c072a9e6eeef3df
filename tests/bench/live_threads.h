#pragma once
// Counts the process's threads as they start and end, through the program's TLS callback, which
// the loader calls on every thread's start and end. Exact, and cheap enough to leave on while
// the hooks are timed.
namespace bench {

int LiveThreads();
// The most threads alive at once since the last reset.
int PeakThreads();
void ResetPeakThreads();
// Whether the loader calls the callback at all; if not, the figures above are not known.
bool ThreadCountingWorks();

}  // namespace bench
