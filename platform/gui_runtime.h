#pragma once
// The GUI run time: the window and its controls, the message loop, process exit and object
// references. Control state lives in a model that any thread may read (see control_model.h);
// everything that changes a control runs on the GUI thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"
#include "platform/window_description.h"

namespace gui {

// Process lifetime.
void RegisterExitRoutine(void (*routine)());
// Builds and shows the window with its controls; the window's Created event runs before it returns.
void LoadWindow(const WindowDescription& window);
// Serves the message queue until the loaded window is closed.
void RunMessageLoop();
// Runs the registered exit routine once, then ends the process with the given code.
void EndProcess(int exitCode);
void ProcessPendingEvents();

// Controls.
platform::Handle ControlWindowHandle(ControlId control);
std::string ControlText(ControlId control);  // edit box or combo box; any thread
void SetControlText(ControlId control, const std::string& text);

// Report-style list view. Rows are counted from 0 here, as the control counts them; a missing
// text reads as the empty text.
int ListRowCount(ControlId list);                           // any thread
std::string ListText(ControlId list, int row, int column);  // any thread
void SetListText(ControlId list, int row, int column, const std::string& text);
int AppendListRow(ControlId list);    // returns the new row's number
int SelectedListRow(ControlId list);  // -1 when no row is selected
void DeleteListRow(ControlId list, int row);

// Timer period in milliseconds; 0 stops the timer.
void SetTimerPeriod(ControlId timer, int milliseconds);
int TimerPeriod(ControlId timer);

// Pictures and mouse pointers come as the bytes of a cursor or icon file; no bytes clear them.
// A picture box shows its picture at its top-left corner.
void SetPicture(ControlId pictureBox, const unsigned char* bytes, std::size_t size);
// The pointer shown over the control (or the window) in place of its usual one.
void SetMousePointer(ControlId control, const unsigned char* bytes, std::size_t size);
// One of the run time's standard pointers by its number: 14 is the arrow; 0, or a number the run
// time has no pointer for, restores the control's usual one.
constexpr int kStandardPointerArrow = 14;
void SetStandardMousePointer(ControlId control, int number);
// All mouse input goes to the window until the capture is released.
void CaptureMouse(platform::Handle window);
void ReleaseMouseCapture();

// The top-level window under the mouse pointer (the root of the window at that point, not the
// child control there), so that a window is recognised wherever on it the pointer rests.
platform::Handle WindowUnderPointer();

// Shows the text in a message box over the loaded window, with the platform's style value and
// the window's caption as its title, and waits for the user; gives the number of the button
// pressed. Events of the window go on meanwhile.
int ShowMessageBox(const std::string& text, int style = 0);

// Conversions and time.
std::string NumberToText(std::int32_t number);
// A decimal number, optionally signed and with a fraction ("-1.5"), between blanks; 0 for
// anything else.
double TextToNumber(const std::string& text);
// A signed 32-bit decimal number, optionally signed and between blanks; 0 for anything else: an
// empty text, other characters, or a number outside the 32-bit range.
std::int32_t TextToInteger(const std::string& text);
std::uint32_t ColourFromRgb(int red, int green, int blue);
void BlockingSleep(int milliseconds);

// Threads. The routine runs on a new thread with the given parameter; the result says whether
// the thread started. When handle is given it receives the thread's handle, which the caller then
// owns; otherwise the run time lets go of it at once. Every thread it starts joins the
// multithreaded COM apartment first, so that it may call objects the GUI thread created.
using ThreadRoutine = void (*)(std::int32_t parameter);
bool StartThread(ThreadRoutine routine, std::int32_t parameter = 0,
                 platform::Handle* handle = nullptr);

// COM automation objects, reached late-bound by method name. 0 is the empty reference. Every
// thread of the process, the GUI thread included, is in the multithreaded apartment, so a
// reference made on one thread may be used on any other for as long as it is held.
using ObjectRef = std::intptr_t;
// Creates an object of the class registered under progId; object receives 0 when none was made.
bool CreateObject(const std::string& progId, ObjectRef* object);
// A second reference to the same object, which its holder releases on its own; 0 for 0.
ObjectRef CopyObject(ObjectRef object);
// Lets go of one reference and empties the variable; nothing happens for the empty reference.
void ReleaseObject(ObjectRef& object);

// One argument of a method call: a signed 32-bit integer or a text (in the ANSI code page).
struct MethodArgument {
    enum class Kind { Integer, Text };
    MethodArgument(std::int32_t number) : kind(Kind::Integer), integer(number) {}
    MethodArgument(std::string value) : kind(Kind::Text), text(std::move(value)) {}
    MethodArgument(const char* value) : kind(Kind::Text), text(value) {}

    Kind kind;
    std::int32_t integer = 0;
    std::string text;
};
// Calls the method by name with the arguments in order and gives its result as a number; 0 when
// the object is empty, has no such method, the call fails or the result is not a number. Any
// thread may call it.
double CallMethod(ObjectRef object, const std::string& method,
                  const std::vector<MethodArgument>& arguments = {});

}  // namespace gui
