#include <windows.h>

#include "platform/control_model.h"
#include "platform/gui_runtime.h"
#include "platform/win32/gui_internal.h"

namespace gui {

// A timer is a system timer of the main window, numbered with the timer's control id, which the
// window procedure maps back to the timer's event.
void SetTimerPeriod(ControlId timer, int milliseconds) {
    Model().SetTimerPeriod(timer, milliseconds);
    HWND window = win32::MainWindow();
    if (window == nullptr)
        return;
    const UINT_PTR timerNumber = static_cast<UINT_PTR>(timer);
    KillTimer(window, timerNumber);
    if (milliseconds > 0)
        SetTimer(window, timerNumber, static_cast<UINT>(milliseconds), nullptr);
}

int TimerPeriod(ControlId timer) {
    return Model().TimerPeriod(timer);
}

}  // namespace gui
