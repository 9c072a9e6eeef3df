#pragma once
// A simulated desktop behind the platform seam, for host tests. It keeps a log of the platform
// calls made, runs installed hooks as the system chains them, lets a test make calls fail, and
// models the window as the GUI run time would show it.
#include <functional>
#include <string>
#include <vector>

#include "platform/gui_runtime.h"
#include "platform/types.h"
#include "platform/window_description.h"

namespace sim {

// Back to a fresh desktop: no hooks, no window, no objects, an empty log, no injected failures.
void Reset();

// Every platform call, one line each, in the order made ("SetWindowsHookExA 13",
// "UnhookWindowsHookEx 0", "ReleaseObject 3", ...).
std::vector<std::string> Calls();
void ClearCalls();
// The calls whose line starts with prefix.
std::vector<std::string> CallsStartingWith(const std::string& prefix);
// Tests add their own markers to the log, to see what ran between two platform calls.
void Note(const std::string& line);

// Hooks.
constexpr int kKeyboardLowLevel = 13;
constexpr int kMouseLowLevel = 14;
// The next n installations fail (return handle 0).
void FailNextHookInstallations(int n);
// Installs a hook of another program, as a test's stand-in for whatever else hooks the desktop.
platform::Handle InstallForeignHook(int kind, platform::HookProcedure procedure);
int InstalledHookCount(int kind);

struct EventOutcome {
    std::intptr_t result = 0;      // what the first hook of the chain returned
    bool delivered = false;        // whether the system passes the event on to its window
    bool reachedChainEnd = false;  // whether CallNextHookEx was called past the last hook
};
// Sends one event through the chain of hooks of that kind, newest hook first, as the system does.
EventOutcome SendKeyboardEvent(int virtualKey, int message, int code = 0);
EventOutcome SendMouseEvent(int message, int code = 0);
// Sends any event through the chain of hooks of that kind, lParam as the system would pass it.
EventOutcome SendHookEvent(int kind, int code, std::uintptr_t wParam, std::intptr_t lParam);

// The window.
const gui::WindowDescription* LoadedWindow();
// Runs during the message loop, as the user's session; when it returns the window has closed.
void SetUserSession(std::function<void()> session);
// The exit code of EndProcess, -1 before it was called.
int ExitCode();
int ExitRoutineRuns();
void RaiseEvent(gui::ControlId control, gui::EventKind event);
// The user types into an edit box or picks a row.
void UserSetsText(gui::ControlId control, const std::string& text);
void UserSelectsRow(gui::ControlId list, int row);

// Windows, the pointer and what the picture box shows.
void AddWindow(platform::Handle window, platform::Rect rect);
void SetWindowUnderPointer(platform::Handle window);
void SetCursorPosition(platform::Point position);
platform::Handle CaptureWindow();
// The window takes the mouse capture (0: nobody holds it), as a dialog or a window switch does;
// the control that held it hears of it.
void CaptureTakenBy(platform::Handle window);
// The picture a control shows (nullptr for none) and its pointer: "default", "standard <n>" or
// "bytes".
const unsigned char* Picture(gui::ControlId control);
std::string Pointer(gui::ControlId control);

// Threads run for real, so that the sanitizers see what they touch. Tests join them before
// looking at what they did.
void FailNextThreadStarts(int n);
void JoinThreads();

// COM objects: a new object with one reference. The fake plug-in behind them is in sim_com.h.
gui::ObjectRef NewObject();
int LiveReferences(gui::ObjectRef object);

}  // namespace sim
