// Window geometry, the cursor and drawing on the simulated desktop. Drawing only leaves a line in
// the call log, with every argument, so tests can read what would have been drawn.
#include <string>

#include "platform/gdi32.h"
#include "platform/user32.h"
#include "tests/sim/sim_desktop.h"
#include "tests/sim/sim_state.h"

namespace {

// Fixed handles stand for the desktop window and its DC. kStockPen is what SelectObject reports as
// the earlier selection.
constexpr platform::Handle kDesktopWindow = 0x10010;
constexpr platform::Handle kDesktopDc = 0x20020;
constexpr platform::Handle kStockPen = 0x30030;

std::string Hex(platform::Handle value) {
    // Handles appear in the log in decimal, the form std::to_string gives, and that is the form
    // tests match against.
    return std::to_string(value);
}

}  // namespace

namespace platform {

Handle GetDesktopWindow() {
    sim::Log("GetDesktopWindow");
    return kDesktopWindow;
}

Handle GetWindowDC(Handle window) {
    sim::Log("GetWindowDC " + Hex(window));
    return kDesktopDc;
}

int ReleaseDC(Handle window, Handle dc) {
    sim::Log("ReleaseDC " + Hex(window) + " " + Hex(dc));
    return 1;
}

int GetWindowRect(Handle window, Rect* rect) {
    sim::Log("GetWindowRect " + Hex(window));
    // Only windows given by AddWindow are known. For any other window it returns 0 and leaves
    // *rect untouched.
    auto found = sim::State().windowRects.find(window);
    if (found == sim::State().windowRects.end())
        return 0;
    *rect = found->second;
    return 1;
}

int GetCursorPos(Point* point) {
    sim::Log("GetCursorPos");
    *point = sim::State().cursor;
    return 1;
}

int SetROP2(Handle dc, int mixMode) {
    sim::Log("SetROP2 " + Hex(dc) + " " + std::to_string(mixMode));
    // Always reports the same earlier mix mode, whatever dc or mode is passed.
    return 13;
}

Handle CreatePen(int style, int width, std::uint32_t colour) {
    // Pen handles come from the shared nextGdiObject counter. The "-> handle" part of the line
    // lets a test pair each CreatePen with its DeleteObject.
    const Handle pen = ++sim::State().nextGdiObject;
    sim::Log("CreatePen " + std::to_string(style) + " " + std::to_string(width) + " " +
             std::to_string(colour) + " -> " + Hex(pen));
    return pen;
}

Handle SelectObject(Handle dc, Handle object) {
    sim::Log("SelectObject " + Hex(dc) + " " + Hex(object));
    // Selecting any object other than the stock pen returns the stock pen as the earlier one;
    // selecting the stock pen back returns 0.
    return object == kStockPen ? 0 : kStockPen;
}

int Rectangle(Handle dc, int left, int top, int right, int bottom) {
    sim::Log("Rectangle " + Hex(dc) + " " + std::to_string(left) + " " + std::to_string(top) + " " +
             std::to_string(right) + " " + std::to_string(bottom));
    return 1;
}

int DeleteObject(Handle object) {
    sim::Log("DeleteObject " + Hex(object));
    // Always succeeds; a test checks for leaks by comparing created and deleted handles in the
    // log.
    return 1;
}

}  // namespace platform

namespace sim {

void AddWindow(platform::Handle window, platform::Rect rect) {
    // Adding the same window again replaces its rectangle.
    State().windowRects[window] = rect;
}

void SetWindowUnderPointer(platform::Handle window) {
    State().windowUnderPointer = window;
}

void SetCursorPosition(platform::Point position) {
    State().cursor = position;
}

platform::Handle CaptureWindow() {
    return State().capture;
}

}  // namespace sim
