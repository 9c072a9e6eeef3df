#include <windows.h>

#include <map>
#include <utility>

#include "platform/gui_runtime.h"
#include "platform/win32/gui_internal.h"

namespace gui {

namespace {

// The pointer a control shows instead of its class's own. One made from file bytes is owned here;
// a standard one belongs to the system.
struct ControlPointer {
    win32::OwnedIcon owned;
    HCURSOR shown = nullptr;
};

// Touched on the GUI thread only.
std::map<ControlId, ControlPointer>& Pointers() {
    static std::map<ControlId, ControlPointer> pointers;
    return pointers;
}

HCURSOR PointerFor(ControlId control, HWND window) {
    auto found = Pointers().find(control);
    if (found != Pointers().end())
        return found->second.shown;
    return reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR));
}

// The system asks for the pointer only when the mouse moves and no window holds the capture, so
// a change is shown at once when it concerns the window under the pointer or holding the capture.
// The replaced pointer is taken off the screen too, wherever it is, before it is freed.
void ShowChangeNow(ControlId control, HCURSOR replaced) {
    HWND window = win32::ControlWindow(control);
    if (window == nullptr)
        return;
    POINT position;
    const bool underPointer = GetCursorPos(&position) && WindowFromPoint(position) == window;
    const bool replacedOnScreen = replaced != nullptr && GetCursor() == replaced;
    if (GetCapture() == window || underPointer || replacedOnScreen)
        SetCursor(PointerFor(control, window));
}

void ReplacePointer(ControlId control, win32::OwnedIcon owned, HCURSOR shown) {
    ControlPointer previous;
    auto found = Pointers().find(control);
    if (found != Pointers().end()) {
        previous = std::move(found->second);
        Pointers().erase(found);
    }
    if (shown != nullptr)
        Pointers()[control] = ControlPointer{std::move(owned), shown};
    ShowChangeNow(control, previous.shown);
}

}  // namespace

void SetPicture(ControlId control, const unsigned char* bytes, std::size_t size) {
    if (!win32::IsControlOfKind(control, ControlKind::PictureBox))
        return;
    win32::SetPictureBoxImage(win32::ControlWindow(control),
                              win32::ImageFromCursorFile(bytes, size));
}

void SetMousePointer(ControlId control, const unsigned char* bytes, std::size_t size) {
    win32::OwnedIcon pointer = win32::ImageFromCursorFile(bytes, size);
    HCURSOR shown = pointer.get();
    ReplacePointer(control, std::move(pointer), shown);
}

void SetStandardMousePointer(ControlId control, int number) {
    HCURSOR shown = number == kStandardPointerArrow ? LoadCursorA(nullptr, IDC_ARROW) : nullptr;
    ReplacePointer(control, win32::OwnedIcon(), shown);
}

void CaptureMouse(platform::Handle window) {
    SetCapture(reinterpret_cast<HWND>(window));
}

void ReleaseMouseCapture() {
    ReleaseCapture();
}

namespace win32 {

bool ShowControlPointer(HWND windowUnderPointer, int hitTest) {
    if (hitTest != HTCLIENT)
        return false;
    ControlId control = 0;
    if (windowUnderPointer == MainWindow())
        control = MainWindowId();
    else if (GetParent(windowUnderPointer) == MainWindow())
        control = GetDlgCtrlID(windowUnderPointer);
    else
        return false;
    auto found = Pointers().find(control);
    if (found == Pointers().end())
        return false;
    SetCursor(found->second.shown);
    return true;
}

}  // namespace win32

}  // namespace gui

namespace gui {

// The root ancestor rather than the deepest child: the picker lists it and the mirroring
// subscribers compare against it, so the pointer may rest on any part of a listed window.
platform::Handle WindowUnderPointer() {
    POINT position{};
    GetCursorPos(&position);
    return WindowAtPoint(platform::Point{position.x, position.y});
}

platform::Handle WindowAtPoint(platform::Point point) {
    HWND window = WindowFromPoint(POINT{point.x, point.y});
    if (window == nullptr)
        return 0;
    HWND root = GetAncestor(window, GA_ROOT);
    return reinterpret_cast<platform::Handle>(root != nullptr ? root : window);
}

}  // namespace gui
