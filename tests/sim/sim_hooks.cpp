// The hook routines of user32 and kernel32 on the simulated desktop. Installed hooks form one
// chain per kind, newest first; CallNextHookEx hands the event to the hook after the given one,
// and past the last hook the system's own answer is 0.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/kernel32.h"
#include "platform/user32.h"
#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_state.h"

namespace {

constexpr platform::Handle kOwnModule = 0x400000;

std::intptr_t CallHookAt(int kind, std::size_t fromIndex, int code, std::uintptr_t wParam,
                         std::intptr_t lParam) {
    sim::DesktopState& s = sim::State();
    for (std::size_t i = fromIndex; i < s.hooks.size(); ++i) {
        if (s.hooks[i].kind == kind) {
            const platform::Handle outer = s.runningHook;
            s.runningHook = s.hooks[i].handle;
            const std::intptr_t result = s.hooks[i].procedure(code, wParam, lParam);
            s.runningHook = outer;
            return result;
        }
    }
    s.reachedChainEnd = true;
    return 0;
}

std::vector<sim::InstalledHook>::iterator FindHook(platform::Handle hook) {
    std::vector<sim::InstalledHook>& hooks = sim::State().hooks;
    return std::find_if(hooks.begin(), hooks.end(),
                        [hook](const sim::InstalledHook& h) { return h.handle == hook; });
}

// A new hook goes to the head of its chain, as the system places it.
platform::Handle Install(int kind, platform::HookProcedure procedure) {
    sim::DesktopState& s = sim::State();
    const platform::Handle handle = ++s.nextHandle;
    s.hooks.insert(s.hooks.begin(), sim::InstalledHook{handle, kind, procedure});
    return handle;
}

sim::EventOutcome SendEvent(int kind, int code, std::uintptr_t message, std::intptr_t record) {
    sim::State().reachedChainEnd = false;
    sim::EventOutcome outcome;
    outcome.result = CallHookAt(kind, 0, code, message, record);
    outcome.delivered = outcome.result == 0;
    outcome.reachedChainEnd = sim::State().reachedChainEnd;
    return outcome;
}

}  // namespace

namespace platform {

Handle SetWindowsHookExA(int idHook, HookProcedure procedure, Handle module,
                         std::uint32_t threadId) {
    sim::DesktopState& s = sim::State();
    sim::Log("SetWindowsHookExA " + std::to_string(idHook) + " module=" + std::to_string(module) +
             " thread=" + std::to_string(threadId));
    if (s.failingInstallations > 0) {
        --s.failingInstallations;
        return 0;
    }
    return Install(idHook, procedure);
}

std::intptr_t CallNextHookEx(Handle hook, int code, std::uintptr_t wParam, std::intptr_t lParam) {
    sim::DesktopState& s = sim::State();
    sim::Log("CallNextHookEx " + std::to_string(hook));
    auto current = FindHook(hook);
    // The system finds the next hook from the one it is calling and ignores a handle that names
    // no installed hook; outside any hook such a handle has no place in a chain.
    if (current == s.hooks.end())
        current = FindHook(s.runningHook);
    if (current == s.hooks.end())
        return 0;
    const std::size_t next = static_cast<std::size_t>(current - s.hooks.begin()) + 1;
    return CallHookAt(current->kind, next, code, wParam, lParam);
}

int UnhookWindowsHookEx(Handle hook) {
    sim::DesktopState& s = sim::State();
    sim::Log("UnhookWindowsHookEx " + std::to_string(hook));
    auto found = FindHook(hook);
    if (found == s.hooks.end())
        return 0;
    s.hooks.erase(found);
    return 1;
}

Handle GetModuleHandleA(const char* moduleName) {
    sim::Log(std::string("GetModuleHandleA ") + (moduleName ? moduleName : "NULL"));
    return moduleName == nullptr ? kOwnModule : 0;
}

}  // namespace platform

namespace sim {

void FailNextHookInstallations(int n) {
    State().failingInstallations = n;
}

platform::Handle InstallForeignHook(int kind, platform::HookProcedure procedure) {
    return Install(kind, procedure);
}

int InstalledHookCount(int kind) {
    return static_cast<int>(
        std::count_if(State().hooks.begin(), State().hooks.end(),
                      [kind](const InstalledHook& h) { return h.kind == kind; }));
}

EventOutcome SendHookEvent(int kind, int code, std::uintptr_t wParam, std::intptr_t lParam) {
    return SendEvent(kind, code, wParam, lParam);
}

EventOutcome SendKeyboardEvent(int virtualKey, int message, int code) {
    platform::KeyboardLowLevelRecord record;
    record.vkCode = static_cast<std::uint32_t>(virtualKey);
    return SendEvent(kKeyboardLowLevel, code, static_cast<std::uintptr_t>(message),
                     reinterpret_cast<std::intptr_t>(&record));
}

EventOutcome SendMouseEvent(int message, int code) {
    // The event puts the pointer where the desktop's cursor is.
    platform::MouseLowLevelRecord record;
    record.pt = State().cursor;
    return SendEvent(kMouseLowLevel, code, static_cast<std::uintptr_t>(message),
                     reinterpret_cast<std::intptr_t>(&record));
}

}  // namespace sim
