#pragma once
// What a window and its controls look like when loaded, and which handler each event runs. The
// application describes its window with these records; the GUI run time builds it.
#include <cstddef>
#include <string>
#include <vector>

namespace gui {

using ControlId = int;

enum class ControlKind { ListView, Edit, Button, Label, ComboBox, PictureBox, Timer };

// CaptureLost: the control held the mouse capture and lost it, whoever took it (a release of its
// own included).
enum class EventKind { Created, Clicked, LeftButtonDown, LeftButtonUp, CaptureLost, Timer };

using EventHandler = void (*)();

struct ColumnDescription {
    std::string title;
    int width = 0;
};

struct ControlDescription {
    ControlId id = 0;
    ControlKind kind = ControlKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string text;                        // button, label or edit box text at start
    std::vector<std::string> items;          // combo box items, in order; none is chosen at start
    std::vector<ColumnDescription> columns;  // list view columns
    const unsigned char* picture = nullptr;  // picture box: cursor-file bytes shown as its picture
    std::size_t pictureSize = 0;
    int timerPeriod = 0;  // timer: milliseconds, 0 = stopped
};

// A control of the given kind at its place, with its text; the other fields keep their defaults.
inline ControlDescription ControlAt(ControlId id, ControlKind kind, int left, int top, int width,
                                    int height, const char* text = "") {
    ControlDescription control;
    control.id = id;
    control.kind = kind;
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    control.text = text;
    return control;
}

struct EventBinding {
    ControlId control = 0;
    EventKind event = EventKind::Clicked;
    EventHandler handler = nullptr;
};

struct WindowDescription {
    ControlId id = 0;
    std::string caption;
    int left = 0;
    int top = 0;
    int width = 0;  // outer size, frame and caption included
    int height = 0;
    int iconResource = 0;  // resource number of the program's icon
    // Controls in z-order, topmost first: a control listed earlier covers one listed later where
    // they overlap.
    std::vector<ControlDescription> controls;
    std::vector<EventBinding> events;
};

}  // namespace gui
