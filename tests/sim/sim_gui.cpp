// The GUI run time on the simulated desktop: the window is a model only, events are raised by the
// test, and the message loop runs the test's user session.
#include <string>

#include "platform/control_model.h"
#include "platform/gui_runtime.h"
#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_playback.h"
#include "tests/sim/sim_state.h"
#include "tests/sim/sim_timers.h"

namespace {

// Searches the loaded window's controls in order. The pointer refers into State().window and stays
// valid only until the next LoadWindow copies a new description.
const gui::ControlDescription* FindControl(gui::ControlId id) {
    for (const gui::ControlDescription& control : sim::State().window.controls)
        if (control.id == id)
            return &control;
    return nullptr;
}

}  // namespace

namespace gui {

void RegisterExitRoutine(void (*routine)()) {
    sim::Log("RegisterExitRoutine");
    // A later registration replaces the earlier routine.
    sim::State().exitRoutine = routine;
}

void LoadWindow(const WindowDescription& window) {
    sim::DesktopState& s = sim::State();
    sim::Log("LoadWindow");
    s.window = window;
    s.windowLoaded = true;
    Model().Load(window);
    // Handles are pre-incremented from nextHandle, first for the window and then for each control
    // in order. Example: with nextHandle at 0 and two controls, the window gets 1 and the controls
    // get 2 and 3.
    s.controlHandles[window.id] = ++s.nextHandle;
    for (const ControlDescription& control : window.controls) {
        s.controlHandles[control.id] = ++s.nextHandle;
        if (control.kind == ControlKind::PictureBox)
            s.pictures[control.id] = control.picture;
    }
    // Created is raised last, so its handler already sees the model loaded and the handles
    // assigned.
    sim::RaiseEvent(window.id, EventKind::Created);
}

void RunMessageLoop() {
    sim::Log("RunMessageLoop");
    // The session runs on this thread, to its end. "WindowClosed" is logged once it returns, or
    // straight away when no session is set.
    if (sim::State().userSession)
        sim::State().userSession();
    sim::Log("WindowClosed");
}

void EndProcess(int exitCode) {
    sim::DesktopState& s = sim::State();
    sim::Log("EndProcess " + std::to_string(exitCode));
    // The exit routine runs at most once until reset. It runs before the exit code is stored, so
    // during the routine ExitCode still gives the earlier value. The call returns to its caller.
    if (s.exitRoutine != nullptr && s.exitRoutineRuns == 0) {
        ++s.exitRoutineRuns;
        s.exitRoutine();
    }
    s.exitCode = exitCode;
}

void ProcessPendingEvents() {
    sim::Log("ProcessPendingEvents");
    // Serves the three sources in this fixed order on every call.
    sim::ServeQueuePass();
    sim::ServeJournalPlayback();
    sim::ServePendingEvents();
}

platform::Handle ControlWindowHandle(ControlId control) {
    auto found = sim::State().controlHandles.find(control);
    // Gives 0 for a control with no handle, including every control before LoadWindow.
    return found == sim::State().controlHandles.end() ? 0 : found->second;
}

std::string ControlText(ControlId control) {
    return Model().Text(control);
}

void SetControlText(ControlId control, const std::string& text) {
    Model().SetText(control, text);
}

int ListRowCount(ControlId list) {
    return Model().RowCount(list);
}

std::string ListText(ControlId list, int row, int column) {
    return Model().RowText(list, row, column);
}

void SetListText(ControlId list, int row, int column, const std::string& text) {
    Model().SetRowText(list, row, column, text);
}

int AppendListRow(ControlId list) {
    return Model().AppendRow(list);
}

int SelectedListRow(ControlId list) {
    return Model().SelectedRow(list);
}

void DeleteListRow(ControlId list, int row) {
    // Row deletions are logged, while the other list calls change only the model.
    sim::Log("DeleteListRow " + std::to_string(row));
    Model().DeleteRow(list, row);
}

void SetTimerPeriod(ControlId timer, int milliseconds) {
    sim::Log("SetTimerPeriod " + std::to_string(milliseconds));
    Model().SetTimerPeriod(timer, milliseconds);
}

int TimerPeriod(ControlId timer) {
    return Model().TimerPeriod(timer);
}

}  // namespace gui

namespace sim {

const gui::WindowDescription* LoadedWindow() {
    return State().windowLoaded ? &State().window : nullptr;
}

void SetUserSession(std::function<void()> session) {
    State().userSession = std::move(session);
}

int ExitCode() {
    return State().exitCode;
}

int ExitRoutineRuns() {
    return State().exitRoutineRuns;
}

void RaiseEvent(gui::ControlId control, gui::EventKind event) {
    // Runs every matching binding in the order listed and skips bindings without a handler.
    for (const gui::EventBinding& binding : State().window.events)
        if (binding.control == control && binding.event == event && binding.handler != nullptr)
            binding.handler();
}

void UserSetsText(gui::ControlId control, const std::string& text) {
    // Ignores ids that are not in the loaded window, whereas SetControlText goes straight to the
    // model.
    if (FindControl(control) != nullptr)
        gui::Model().SetText(control, text);
}

// As the system does, the window that loses the capture hears of it, also when it lets go itself.
void CaptureTakenBy(platform::Handle window) {
    const platform::Handle previous = State().capture;
    State().capture = window;
    // Example: a control with handle 2 holds the capture, then CaptureTakenBy(0) raises
    // CaptureLost on that control. A handle that belongs to no control raises nothing.
    if (previous == 0 || previous == window)
        return;
    for (const auto& [control, handle] : State().controlHandles)
        if (handle == previous)
            RaiseEvent(control, gui::EventKind::CaptureLost);
}

void UserSelectsRow(gui::ControlId list, int row) {
    // Goes to the model without checking that the list exists.
    gui::Model().SetSelectedRow(list, row);
}

}  // namespace sim

namespace gui {

void SetPicture(ControlId pictureBox, const unsigned char* bytes, std::size_t size) {
    sim::Log("SetPicture " + std::to_string(pictureBox) + " " + std::to_string(size));
    // Keeps the caller's pointer, not the bytes, so those bytes must outlive later reads through
    // Picture. A size of 0 shows no picture.
    sim::State().pictures[pictureBox] = size == 0 ? nullptr : bytes;
}

void SetMousePointer(ControlId control, const unsigned char* bytes, std::size_t size) {
    sim::Log("SetMousePointer " + std::to_string(control) + " " + std::to_string(size));
    // Only whether bytes were given is recorded: null or empty gives "default", anything else
    // gives "bytes".
    sim::State().pointers[control] = bytes == nullptr || size == 0 ? "default" : "bytes";
}

void SetStandardMousePointer(ControlId control, int number) {
    sim::Log("SetStandardMousePointer " + std::to_string(control) + " " + std::to_string(number));
    sim::State().pointers[control] = "standard " + std::to_string(number);
}

void CaptureMouse(platform::Handle window) {
    sim::Log("CaptureMouse " + std::to_string(window));
    sim::CaptureTakenBy(window);
}

void ReleaseMouseCapture() {
    sim::Log("ReleaseMouseCapture");
    sim::CaptureTakenBy(0);
}

platform::Handle WindowUnderPointer() {
    sim::Log("WindowUnderPointer");
    return sim::State().windowUnderPointer;
}

// The desktop knows the window under its pointer only; a test puts the pointer at the point it
// asks about.
platform::Handle WindowAtPoint(platform::Point point) {
    sim::Log("WindowAtPoint " + std::to_string(point.x) + " " + std::to_string(point.y));
    return sim::State().windowUnderPointer;
}

void BlockingSleep(int milliseconds) {
    // Only logs, so no time passes and tests never wait.
    sim::Log("BlockingSleep " + std::to_string(milliseconds));
}

}  // namespace gui

namespace sim {

const unsigned char* Picture(gui::ControlId control) {
    auto found = State().pictures.find(control);
    // Gives nullptr for a control whose picture was never set.
    return found == State().pictures.end() ? nullptr : found->second;
}

std::string Pointer(gui::ControlId control) {
    auto found = State().pointers.find(control);
    // Gives "default" for a control whose pointer was never set.
    return found == State().pointers.end() ? "default" : found->second;
}

}  // namespace sim
