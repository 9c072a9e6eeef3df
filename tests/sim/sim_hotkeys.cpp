/*
 * Simulates window procedures, subclassing and hotkey registration in one static HotKeyDesktop
 * kept apart from the shared DesktopState. Each window's current procedure is stored as an
 * integer. SetWindowLongPtrA swaps it and hands back the old one, and SendWindowMessage and
 * PressHotKey always dispatch through whatever is stored at that moment, so a subclassing
 * procedure sees messages first. RegisterHotKey spends any forced failures, then refuses
 * duplicates. ResetWindowProcedures replaces the whole state at once.
 */
#include "tests/sim/sim_hotkeys.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/sim/sim_state.h"

namespace {

// The message number every hotkey press delivers to the registered window's procedure.
constexpr std::uint32_t kHotKeyMessage = 786;

// One active hotkey; window 0 is accepted and means the press reaches no procedure.
struct Registration {
    platform::Handle window;
    int id;
    std::uint32_t modifiers;
    std::uint32_t virtualKey;
};

// A window exists here only after AddWindowWithProcedure; failingRegistrations counts down once
// per refused RegisterHotKey.
struct HotKeyDesktop {
    std::map<platform::Handle, std::intptr_t> procedures;
    std::vector<Registration> registrations;
    int failingRegistrations = 0;
};

HotKeyDesktop& Desktop() {
    static HotKeyDesktop desktop;
    return desktop;
}

std::string Number(std::intptr_t value) {
    return std::to_string(value);
}

}  // namespace

namespace platform {

// Only the window-procedure index on a known window changes anything; any other index or handle
// returns 0. The previous value is returned so a subclass can chain to it through CallWindowProcA.
std::intptr_t SetWindowLongPtrA(Handle window, int index, std::intptr_t value) {
    sim::Log("SetWindowLongPtrA " + Number(window) + " " + std::to_string(index));
    auto found = Desktop().procedures.find(window);
    if (index != kGwlpWndProc || found == Desktop().procedures.end())
        return 0;
    const std::intptr_t previous = found->second;
    found->second = value;
    return previous;
}

std::intptr_t GetWindowLongPtrA(Handle window, int index) {
    auto found = Desktop().procedures.find(window);
    if (index != kGwlpWndProc || found == Desktop().procedures.end())
        return 0;
    return found->second;
}

std::intptr_t CallWindowProcA(std::intptr_t procedure, Handle window, std::uint32_t message,
                              std::uintptr_t wParam, std::intptr_t lParam) {
    sim::Log("CallWindowProcA " + Number(window) + " " + std::to_string(message) + " " +
             std::to_string(wParam) + " " + Number(lParam));
    // A zero procedure, as a subclass of a window that had none would pass, answers 0 without a
    // call.
    if (procedure == 0)
        return 0;
    return reinterpret_cast<WindowProcedure>(procedure)(window, message, wParam, lParam);
}

// As on the system, a combination stands once on the desktop and an id once per window.
int RegisterHotKey(Handle window, int id, std::uint32_t modifiers, std::uint32_t virtualKey) {
    sim::Log("RegisterHotKey " + Number(window) + " " + std::to_string(id) + " " +
             std::to_string(modifiers) + " " + std::to_string(virtualKey));
    HotKeyDesktop& d = Desktop();
    // Forced failures are spent before the duplicate check, so each call lowers the count even
    // when the registration would have clashed.
    if (d.failingRegistrations > 0) {
        --d.failingRegistrations;
        return 0;
    }
    // Either clash refuses: the same modifiers and key from any window, or the same window and id.
    // With window 5 id 1 on modifiers 2, key 65, window 6 id 1 on the same keys fails, window 5 id
    // 1 on key 66 fails, and window 6 id 1 on key 66 succeeds.
    for (const Registration& r : d.registrations)
        if ((r.modifiers == modifiers && r.virtualKey == virtualKey) ||
            (r.window == window && r.id == id))
            return 0;
    d.registrations.push_back(Registration{window, id, modifiers, virtualKey});
    return 1;
}

int UnregisterHotKey(Handle window, int id) {
    sim::Log("UnregisterHotKey " + Number(window) + " " + std::to_string(id));
    std::vector<Registration>& list = Desktop().registrations;
    // Registration keeps window and id unique, so at most one entry matches; none gives 0.
    auto found = std::find_if(list.begin(), list.end(), [&](const Registration& r) {
        return r.window == window && r.id == id;
    });
    if (found == list.end())
        return 0;
    list.erase(found);
    return 1;
}

}  // namespace platform

namespace sim {

void AddWindowWithProcedure(platform::Handle window, platform::WindowProcedure procedure) {
    // Replaces any procedure already stored for the handle.
    Desktop().procedures[window] = reinterpret_cast<std::intptr_t>(procedure);
}

std::intptr_t WindowProcedureOf(platform::Handle window) {
    auto found = Desktop().procedures.find(window);
    return found == Desktop().procedures.end() ? 0 : found->second;
}

std::intptr_t SendWindowMessage(platform::Handle window, std::uint32_t message,
                                std::uintptr_t wParam, std::intptr_t lParam) {
    const std::intptr_t procedure = WindowProcedureOf(window);
    if (procedure == 0)
        return 0;
    return reinterpret_cast<platform::WindowProcedure>(procedure)(window, message, wParam, lParam);
}

void FailNextHotKeyRegistrations(int n) {
    Desktop().failingRegistrations = n;
}

int ActiveHotKeyCount() {
    return static_cast<int>(Desktop().registrations.size());
}

HotKeyPress PressHotKey(std::uint32_t modifiers, std::uint32_t virtualKey) {
    HotKeyPress press;
    // Combinations are unique, so the first match is the only one; with no match registered stays
    // false and result 0.
    for (const Registration& r : Desktop().registrations) {
        if (r.modifiers != modifiers || r.virtualKey != virtualKey)
            continue;
        press.registered = true;
        press.window = r.window;
        // A window-0 registration counts as registered but sends nothing, leaving result 0.
        if (r.window != 0)
            press.result =
                SendWindowMessage(r.window, kHotKeyMessage, static_cast<std::uintptr_t>(r.id),
                                  static_cast<std::intptr_t>(modifiers | (virtualKey << 16)));
        return press;
    }
    return press;
}

void ResetWindowProcedures() {
    // Also clears the forced-failure count.
    Desktop() = HotKeyDesktop();
}

}  // namespace sim
