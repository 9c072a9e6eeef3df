#pragma once
// When the simulated desktop runs what the real one runs at its own pace: the events that
// ProcessPendingEvents serves, and the start of worker threads.
#include <functional>

namespace sim {

// Runs inside every ProcessPendingEvents, as the events the user caused meanwhile (a click, a
// row deletion, a hook call). Cleared by Reset.
void SetPendingEvents(std::function<void()> events);

// While held, StartThread succeeds but the routine waits to run until RunHeldThreads, so a test
// can make a worker run late: after a rebuild, or after exit. Cleared by Reset.
void HoldThreadStarts(bool hold);
// Starts every held routine as a real thread, in the order started; JoinThreads waits for them.
void RunHeldThreads();
// The same, newest first: the order that a worker meant to run late would most upset.
void RunHeldThreadsNewestFirst();

}  // namespace sim
