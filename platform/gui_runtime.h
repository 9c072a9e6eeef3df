#pragma once
// The GUI run time: the window and its controls, the message loop, process exit and object
// references. Control state lives in a model that any thread may read (see control_model.h);
// everything that changes a control runs on the GUI thread.
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "platform/window_spec.h"

namespace gui {

// Process lifetime.
void RegisterExitRoutine(void (*routine)());
// Builds and shows the window with its controls; the window's Created event runs before it returns.
void LoadWindow(const WindowSpec& window);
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

// COM object references; 0 is the empty reference.
using ObjectRef = std::intptr_t;
void ReleaseObject(ObjectRef& object);

}  // namespace gui
