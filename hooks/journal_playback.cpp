#include "hooks/journal_playback.h"

#include "hooks/hook_state.h"
#include "platform/gui_runtime.h"
#include "platform/kernel32.h"
#include "platform/memory.h"
#include "platform/user32.h"

namespace {

constexpr int kJournalPlaybackHook = 1;
constexpr int kGetNext = 1;
constexpr int kSkip = 2;
constexpr std::uint32_t kWatchdogPeriodMilliseconds = 50;

void StopWatchdog() {
    if (gHook.PlaybackWatchdog != 0) {
        platform::KillTimer(0, gHook.PlaybackWatchdog);
        gHook.PlaybackWatchdog = 0;
    }
}

void RemovePlaybackHook() {
    platform::UnhookWindowsHookEx(gHook.PlaybackHook);
    gHook.PlaybackHook = 0;
    StopWatchdog();
}

// The platform installed the hook but never asked for the event (or refused the hook): play the
// event ourselves, and every later one too, since waiting again would only lose time.
void PlayPendingBySendInput() {
    if (gHook.PlaybackHook != 0)
        RemovePlaybackHook();
    gHook.PlaybackBySendInput = true;
    PlayEventBySendInput(*gHook.PlaybackEvent);
    gHook.PlaybackBusy = 0;
}

bool Overdue(std::uint32_t since) {
    return platform::GetTickCount() - since >= kPlaybackGrantMilliseconds;
}

// An event the platform has asked for counts as handed over, even if it never moves past it
// (as when the user cancels journal playback): playing it again would double it.
void ResolveOverdue() {
    if (gHook.PlaybackAsked) {
        RemovePlaybackHook();
        gHook.PlaybackBusy = 0;
    } else {
        PlayPendingBySendInput();
    }
}

// Runs while the thread serves its queue, also in the message loop, so that the last event of an
// operation is played even when no later PlayEvent comes to wait for it.
void ORVANTA_CALLBACK WatchPendingPlayback(platform::Handle /*window*/, std::uint32_t /*message*/,
                                           std::uintptr_t id, std::uint32_t /*time*/) {
    if (id != gHook.PlaybackWatchdog) {
        platform::KillTimer(0, id);
        return;
    }
    if (gHook.PlaybackBusy != 0 && Overdue(gHook.PlaybackSince))
        ResolveOverdue();
}

// Serves the queue back to back, so that the platform can ask for and move past the pending
// event. Only time spent serving counts against the platform, so the grant is measured from the
// later of the event's store and this wait's start.
void WaitForPendingPlayback() {
    const std::uint32_t waitStart = platform::GetTickCount();
    while (gHook.PlaybackBusy != 0) {
        gui::ProcessPendingEvents();
        if (gHook.PlaybackBusy == 0)
            break;
        std::uint32_t since = gHook.PlaybackSince;
        if (!gHook.PlaybackAsked && static_cast<std::int32_t>(waitStart - since) > 0)
            since = waitStart;
        if (Overdue(since))
            ResolveOverdue();
    }
}

}  // namespace

void PlayEvent(HOOK类& /*self*/, platform::Handle window, std::int32_t message, std::int32_t paramL,
               std::int32_t paramH) {
    WaitForPendingPlayback();
    gHook.PlaybackBusy = 1;
    platform::EVENTMSG& event = *gHook.PlaybackEvent;
    event.time = platform::GetTickCount();
    event.message = static_cast<std::uint32_t>(message);
    event.paramL = static_cast<std::uint32_t>(paramL);
    event.paramH = static_cast<std::uint32_t>(paramH);
    event.hwnd = window;
    if (gHook.PlaybackBySendInput) {
        PlayEventBySendInput(event);
        gHook.PlaybackBusy = 0;
        return;
    }
    gHook.PlaybackAsked = false;
    gHook.PlaybackSince = event.time;
    gHook.PlaybackHook = platform::SetWindowsHookExA(kJournalPlaybackHook, PlaybackHookProc,
                                                     platform::GetModuleHandleA(nullptr), 0);
    if (gHook.PlaybackHook == 0) {
        PlayPendingBySendInput();
        return;
    }
    gHook.PlaybackWatchdog =
        platform::SetTimer(0, 0, kWatchdogPeriodMilliseconds, WatchPendingPlayback);
}

std::intptr_t ORVANTA_CALLBACK PlaybackHookProc(int code, std::uintptr_t wParam,
                                                std::intptr_t lParam) {
    if (code == kGetNext && lParam != 0 && gHook.PlaybackEvent != nullptr) {
        platform::RtlMoveMemory(reinterpret_cast<void*>(lParam), gHook.PlaybackEvent,
                                sizeof(platform::EVENTMSG));
        gHook.PlaybackAsked = true;
        gHook.PlaybackSince = platform::GetTickCount();
    } else if (code == kSkip) {
        RemovePlaybackHook();
        gHook.PlaybackBusy = 0;
    }
    return platform::CallNextHookEx(gHook.PlaybackHook, code, wParam, lParam);
}

void InitPlaybackGlobals() {
    gHook.PlaybackEvent = new platform::EVENTMSG();
    gHook.PlaybackBusy = 0;
    gHook.PlaybackHook = 0;
    gHook.PlaybackBySendInput = false;
    gHook.PlaybackAsked = false;
    gHook.PlaybackWatchdog = 0;
}

// A hook still pending at exit would be asked for a record that is about to be freed.
void FreePlaybackGlobals() {
    if (gHook.PlaybackHook != 0)
        RemovePlaybackHook();
    StopWatchdog();
    gHook.PlaybackBusy = 0;
    delete gHook.PlaybackEvent;
    gHook.PlaybackEvent = nullptr;
}
