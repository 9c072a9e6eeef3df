#include <windows.h>

#include <utility>

#include "platform/win32/gui_internal.h"

namespace gui::win32 {

const char* const kPictureBoxClass = "OrvantaPictureBox";

namespace {

struct PictureBoxState {
    OwnedIcon picture;
};

PictureBoxState* StateOf(HWND pictureBox) {
    return reinterpret_cast<PictureBoxState*>(GetWindowLongPtrA(pictureBox, GWLP_USERDATA));
}

// The box has no background of its own: it shows whatever its parent window paints behind it.
void EraseWithParentBackground(HWND pictureBox, HDC dc) {
    RECT area;
    GetClientRect(pictureBox, &area);
    HWND parent = GetParent(pictureBox);
    auto background = reinterpret_cast<HBRUSH>(
        GetClassLongPtrA(parent != nullptr ? parent : pictureBox, GCLP_HBRBACKGROUND));
    FillRect(dc, &area, background != nullptr ? background : GetSysColorBrush(COLOR_BTNFACE));
}

void Paint(HWND pictureBox) {
    PaintScope paint(pictureBox);
    PictureBoxState* state = StateOf(pictureBox);
    if (state != nullptr && state->picture)
        DrawIconEx(paint.dc(), 0, 0, state->picture.get(), 0, 0, 0, nullptr, DI_NORMAL);
}

LRESULT CALLBACK PictureBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(new PictureBoxState()));
            break;
        case WM_NCDESTROY:
            delete StateOf(window);
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            break;
        case WM_ERASEBKGND:
            EraseWithParentBackground(window, reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_LBUTTONDOWN:
            RaiseEvent(GetDlgCtrlID(window), EventKind::LeftButtonDown);
            return 0;
        case WM_LBUTTONUP:
            RaiseEvent(GetDlgCtrlID(window), EventKind::LeftButtonUp);
            return 0;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != window)
                RaiseEvent(GetDlgCtrlID(window), EventKind::CaptureLost);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void RegisterPictureBoxClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = PictureBoxProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kPictureBoxClass;
    // A second load finds the class already there, which is fine.
    RegisterClassExA(&windowClass);
}

void SetPictureBoxImage(HWND pictureBox, OwnedIcon picture) {
    PictureBoxState* state = StateOf(pictureBox);
    if (state == nullptr)
        return;
    state->picture = std::move(picture);
    InvalidateRect(pictureBox, nullptr, TRUE);
}

}  // namespace gui::win32
