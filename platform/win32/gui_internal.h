#pragma once
// What the GUI run time's files share: the loaded window's registry, the per-kind handlers of the
// notifications the main window receives, and the picture box class.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win32/gdi_handles.h"
#include "platform/window_description.h"

namespace gui::win32 {

// loaded_window.cpp: the window LoadWindow built. Written while it loads, read-only afterwards, so
// worker threads may look controls up.
void ForgetLoadedWindow(const WindowDescription& window);
void RecordMainWindow(HWND window);
void RecordControl(ControlId control, ControlKind kind, HWND window);
HWND MainWindow();
ControlId MainWindowId();
// The main window for its own id; null for timers and unknown ids.
HWND ControlWindow(ControlId control);
bool IsControlOfKind(ControlId control, ControlKind kind);
// Runs the handler bound to the event, if there is one.
void RaiseEvent(ControlId control, EventKind event);

// gui_controls.cpp
// Creates the child controls in the main window, stacked in the order listed.
void CreateControls(HWND parent, const std::vector<ControlDescription>& controls,
                    HINSTANCE instance);

// gui_control_text.cpp: user edits copied into the model as they happen.
void CopyEditTextToModel(ControlId edit);
void CopyComboChoiceToModel(ControlId combo);
void CopyComboEditTextToModel(ControlId combo);

// gui_list_view.cpp
void SetUpListView(HWND list, const std::vector<ColumnDescription>& columns);
void OnListViewNotify(const NMHDR& notification);

// gui_pointer.cpp: returns true when the control under the pointer has a pointer of its own,
// which is then shown.
bool ShowControlPointer(HWND windowUnderPointer, int hitTest);

// picture_box.cpp
extern const char* const kPictureBoxClass;
void RegisterPictureBoxClass(HINSTANCE instance);
// Shows the picture in place of the previous one; an empty picture leaves the box blank.
void SetPictureBoxImage(HWND pictureBox, OwnedIcon picture);

// cursor_image.cpp: the best image for its own size from the bytes of a cursor or icon file; empty
// when the bytes do not hold one.
OwnedIcon ImageFromCursorFile(const unsigned char* bytes, std::size_t size);

}  // namespace gui::win32
