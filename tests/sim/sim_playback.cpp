// The journal-playback hook's calls, SendInput and the window geometry routines on the simulated
// desktop. A window's client area is its whole rectangle here: no frame, no caption.
#include "tests/sim/sim_playback.h"

#include <map>
#include <string>

#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_state.h"

namespace {

// Hook codes passed as the first argument: fetch the current event, then move past it.
constexpr int kGetNext = 1;
constexpr int kSkip = 2;
// SendInput moves the cursor only when a mouse input carries both bits.
constexpr std::uint32_t kMoveFlag = 0x0001;
constexpr std::uint32_t kAbsoluteFlag = 0x8000;

// One static instance. played and sent grow until ResetPlayback; scanCodes and screen start as the
// default answers for MapVirtualKeyA and the screen metrics.
struct PlaybackState {
    bool served = false;
    std::vector<platform::EVENTMSG> played;
    std::function<void(const platform::EVENTMSG&)> observer;
    std::vector<platform::SyntheticInput> sent;
    std::map<std::uint32_t, std::uint32_t> scanCodes{
        {65, 30}, {66, 48}, {16, 42}, {17, 29}, {18, 56}};
    platform::Rect screen{0, 0, 1920, 1080};
};

PlaybackState& Playback() {
    static PlaybackState state;
    return state;
}

platform::HookProcedure NewestPlaybackHook() {
    // Hooks are stored newest first, so the first journal-playback entry is the newest; nullptr
    // when none is installed.
    for (const sim::InstalledHook& hook : sim::State().hooks)
        if (hook.kind == sim::kJournalPlayback)
            return hook.procedure;
    return nullptr;
}

// Maps a normalised coordinate in 0..65535 across the span, computing the product in 64 bits so it
// cannot overflow 32. Value 32768 on origin 0, size 1920: 32768 * 1920 / 65536 = 960.
std::int32_t Denormalise(std::int32_t value, int origin, int size) {
    return origin + static_cast<std::int32_t>(static_cast<std::int64_t>(value) * size / 65536);
}

}  // namespace

namespace platform {

std::uint32_t MapVirtualKeyA(std::uint32_t code, std::uint32_t mapType) {
    sim::Log("MapVirtualKeyA " + std::to_string(code) + " " + std::to_string(mapType));
    // Only type 0, virtual key to scan code, is answered here, from the SetScanCode table; every
    // other type gives 0.
    if (mapType != 0)
        return 0;
    auto found = Playback().scanCodes.find(code);
    return found == Playback().scanCodes.end() ? 0 : found->second;
}

int ClientToScreen(Handle window, Point* point) {
    sim::Log("ClientToScreen " + std::to_string(window));
    // The client origin is the window's top-left corner; an unknown window returns 0 and leaves
    // the point untouched.
    auto found = sim::State().windowRects.find(window);
    if (found == sim::State().windowRects.end())
        return 0;
    point->x += found->second.left;
    point->y += found->second.top;
    return 1;
}

Handle WindowFromPoint(Point point) {
    sim::Log("WindowFromPoint " + std::to_string(point.x) + " " + std::to_string(point.y));
    // windowRects is ordered by handle, so where windows overlap the lowest handle wins; right and
    // bottom edges are exclusive.
    for (const auto& window : sim::State().windowRects) {
        const Rect& r = window.second;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return window.first;
    }
    return 0;
}

std::uint32_t SendInput(std::uint32_t count, const SyntheticInput* inputs) {
    PlaybackState& p = Playback();
    for (std::uint32_t i = 0; i < count; ++i) {
        const SyntheticInput& input = inputs[i];
        sim::Log("SendInput " +
                 std::string(input.type == SyntheticInput::kKeyboard ? "key" : "mouse") +
                 " flags=" + std::to_string(input.flags));
        // Every input is kept, keyboard or mouse, and the whole count is always reported as sent.
        p.sent.push_back(input);
        // Relative moves are only recorded; the cursor follows absolute moves alone.
        if (input.type == SyntheticInput::kMouse && (input.flags & kMoveFlag) &&
            (input.flags & kAbsoluteFlag)) {
            const Rect& s = p.screen;
            sim::SetCursorPosition(Point{Denormalise(input.dx, s.left, s.right - s.left),
                                         Denormalise(input.dy, s.top, s.bottom - s.top)});
        }
    }
    return count;
}

int GetSystemMetrics(int index) {
    const Rect& s = Playback().screen;
    // Indices 76 to 79 give the virtual screen's left, top, width and height; the default screen
    // answers 0, 0, 1920, 1080. Any other index gives 0.
    switch (index) {
        case 76:
            return s.left;
        case 77:
            return s.top;
        case 78:
            return s.right - s.left;
        case 79:
            return s.bottom - s.top;
        default:
            return 0;
    }
}

}  // namespace platform

namespace sim {

void SetJournalPlaybackServed(bool served) {
    Playback().served = served;
}

std::vector<platform::EVENTMSG> PlayedByJournal() {
    return Playback().played;
}

void OnJournalEventPlayed(std::function<void(const platform::EVENTMSG&)> observer) {
    Playback().observer = std::move(observer);
}

platform::EVENTMSG JournalGetNext(std::intptr_t* result) {
    platform::EVENTMSG record;
    // A marker message, so a test can see that the hook wrote nothing into the record.
    record.message = 0xDEAD;
    platform::HookProcedure hook = NewestPlaybackHook();
    const std::intptr_t answer =
        hook ? hook(kGetNext, 0, reinterpret_cast<std::intptr_t>(&record)) : 0;
    if (result != nullptr)
        *result = answer;
    return record;
}

std::intptr_t JournalSkip() {
    platform::HookProcedure hook = NewestPlaybackHook();
    return hook ? hook(kSkip, 0, 0) : 0;
}

std::vector<platform::SyntheticInput> SentInputs() {
    return Playback().sent;
}

void SetScanCode(std::uint32_t virtualKey, std::uint32_t scanCode) {
    Playback().scanCodes[virtualKey] = scanCode;
}

void SetVirtualScreen(platform::Rect screen) {
    Playback().screen = screen;
}

void ServeJournalPlayback() {
    PlaybackState& p = Playback();
    // Does nothing unless serving is on and a playback hook is installed.
    if (!p.served || NewestPlaybackHook() == nullptr)
        return;
    // Fetches, records and skips before the observer runs, so the observer sees each event after
    // the hook has moved past it.
    const platform::EVENTMSG event = JournalGetNext();
    p.played.push_back(event);
    JournalSkip();
    if (p.observer)
        p.observer(event);
}

void ResetPlayback() {
    // Also drops the observer and restores the default scan codes and screen.
    Playback() = PlaybackState();
}

}  // namespace sim
