#include <windows.h>

#include <commctrl.h>

#include "platform/control_model.h"
#include "platform/gui_runtime.h"
#include "platform/win32/gui_internal.h"

namespace gui {

namespace {

const char* const kMainWindowClass = "OrvantaMainWindow";
// A fixed-size window: no sizing border and no maximize box.
constexpr DWORD kMainWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

void OnControlCommand(ControlId control, unsigned code) {
    if (code == BN_CLICKED && win32::IsControlOfKind(control, ControlKind::Button))
        win32::RaiseEvent(control, EventKind::Clicked);
    else if (code == EN_CHANGE && win32::IsControlOfKind(control, ControlKind::Edit))
        win32::CopyEditTextToModel(control);
    else if ((code == CBN_SELCHANGE || code == CBN_SELENDCANCEL || code == CBN_CLOSEUP) &&
             win32::IsControlOfKind(control, ControlKind::ComboBox))
        // A list closed with Escape may go back to the earlier item without a change
        // notification, so the choice is read again whenever the list closes.
        win32::CopyComboChoiceToModel(control);
    else if (code == CBN_EDITCHANGE && win32::IsControlOfKind(control, ControlKind::ComboBox))
        win32::CopyComboEditTextToModel(control);
}

LRESULT CALLBACK MainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // Menus and accelerators send no control handle; the window has neither.
            if (lParam != 0)
                OnControlCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_NOTIFY:
            win32::OnListViewNotify(*reinterpret_cast<const NMHDR*>(lParam));
            return 0;
        case WM_TIMER: {
            const ControlId timer = static_cast<ControlId>(wParam);
            if (win32::IsControlOfKind(timer, ControlKind::Timer))
                win32::RaiseEvent(timer, EventKind::Timer);
            return 0;
        }
        case WM_SETCURSOR:
            if (win32::ShowControlPointer(reinterpret_cast<HWND>(wParam), LOWORD(lParam)))
                return TRUE;
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HICON LoadProgramIcon(HINSTANCE instance, int resource, int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(resource), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_SHARED));
}

void RegisterMainWindowClass(HINSTANCE instance, int iconResource) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = MainWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadProgramIcon(instance, iconResource, SM_CXICON, SM_CYICON);
    windowClass.hIconSm = LoadProgramIcon(instance, iconResource, SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kMainWindowClass;
    // A second load finds the class already there, which is fine.
    RegisterClassExA(&windowClass);
}

void StartTimers(const std::vector<ControlDescription>& controls) {
    for (const ControlDescription& control : controls) {
        if (control.kind == ControlKind::Timer)
            SetTimerPeriod(control.id, control.timerPeriod);
    }
}

}  // namespace

void LoadWindow(const WindowDescription& window) {
    INITCOMMONCONTROLSEX commonControls{sizeof commonControls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&commonControls);

    HINSTANCE instance = GetModuleHandleA(nullptr);
    RegisterMainWindowClass(instance, window.iconResource);
    win32::RegisterPictureBoxClass(instance);

    Model().Load(window);
    win32::ForgetLoadedWindow(window);
    HWND mainWindow = CreateWindowExA(0, kMainWindowClass, window.caption.c_str(), kMainWindowStyle,
                                      window.left, window.top, window.width, window.height, nullptr,
                                      nullptr, instance, nullptr);
    win32::RecordMainWindow(mainWindow);
    win32::CreateControls(mainWindow, window.controls, instance);
    StartTimers(window.controls);

    win32::RaiseEvent(window.id, EventKind::Created);
    ShowWindow(mainWindow, SW_SHOW);
    UpdateWindow(mainWindow);
}

}  // namespace gui
