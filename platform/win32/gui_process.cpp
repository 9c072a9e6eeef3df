#include <windows.h>

#include <atomic>

#include "platform/gui_runtime.h"

namespace gui {

namespace {

std::atomic<void (*)()> gExitRoutine{nullptr};

void ServeMessage(const MSG& message) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

}  // namespace

void RegisterExitRoutine(void (*routine)()) {
    gExitRoutine.store(routine);
}

void RunMessageLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        ServeMessage(message);
}

void ProcessPendingEvents() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The quit belongs to the message loop this call runs inside of: hand it back.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        ServeMessage(message);
    }
}

void EndProcess(int exitCode) {
    // Taking the routine out first means it runs once even if it ends the process again.
    if (void (*routine)() = gExitRoutine.exchange(nullptr))
        routine();
    ExitProcess(static_cast<UINT>(exitCode));
}

}  // namespace gui

namespace gui {

void BlockingSleep(int milliseconds) {
    Sleep(static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds));
}

}  // namespace gui
