#include <map>

#include "platform/win32/gui_internal.h"

namespace gui::win32 {

namespace {

struct LoadedControl {
    ControlKind kind = ControlKind::Label;
    HWND window = nullptr;
};

struct LoadedWindow {
    ControlId id = 0;
    HWND window = nullptr;
    std::map<ControlId, LoadedControl> controls;
    std::vector<EventBinding> events;
};

LoadedWindow& Loaded() {
    static LoadedWindow loaded;
    return loaded;
}

}  // namespace

void ForgetLoadedWindow(const WindowDescription& window) {
    LoadedWindow& loaded = Loaded();
    loaded.id = window.id;
    loaded.window = nullptr;
    loaded.controls.clear();
    loaded.events = window.events;
}

void RecordMainWindow(HWND window) {
    Loaded().window = window;
}

void RecordControl(ControlId control, ControlKind kind, HWND window) {
    Loaded().controls[control] = LoadedControl{kind, window};
}

HWND MainWindow() {
    return Loaded().window;
}

ControlId MainWindowId() {
    return Loaded().id;
}

HWND ControlWindow(ControlId control) {
    const LoadedWindow& loaded = Loaded();
    if (control == loaded.id)
        return loaded.window;
    auto found = loaded.controls.find(control);
    return found == loaded.controls.end() ? nullptr : found->second.window;
}

bool IsControlOfKind(ControlId control, ControlKind kind) {
    const LoadedWindow& loaded = Loaded();
    auto found = loaded.controls.find(control);
    return found != loaded.controls.end() && found->second.kind == kind;
}

void RaiseEvent(ControlId control, EventKind event) {
    for (const EventBinding& binding : Loaded().events) {
        if (binding.control == control && binding.event == event) {
            if (binding.handler != nullptr)
                binding.handler();
            return;
        }
    }
}

}  // namespace gui::win32
