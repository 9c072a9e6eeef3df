#include <windows.h>

#include <commctrl.h>

#include "platform/gui_runtime.h"
#include "platform/win32/gui_internal.h"

namespace gui::win32 {

namespace {

// A combo box is created with the height of its dropped-down list; the field itself takes the
// height its font needs.
constexpr int kDroppedListHeight = 200;

struct ControlClass {
    const char* name;
    DWORD style;
    DWORD extendedStyle;
};

// Every control clips its siblings, so that one listed earlier stays visible where it covers a
// later one even when the later one repaints.
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

ControlClass ClassFor(ControlKind kind) {
    switch (kind) {
        case ControlKind::ListView:
            return {WC_LISTVIEWA, WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
                    WS_EX_CLIENTEDGE};
        case ControlKind::Edit:
            return {"EDIT", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::Button:
            return {"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
        case ControlKind::Label:
            return {"STATIC", SS_LEFT, 0};
        case ControlKind::ComboBox:
            return {"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
        case ControlKind::PictureBox:
            return {kPictureBoxClass, 0, 0};
        case ControlKind::Timer:
            break;
    }
    return {nullptr, 0, 0};
}

// One font for every control. Controls start with the old bitmap system font, which has no
// Chinese glyphs outside Chinese systems.
HFONT ControlFont() {
    static const OwnedFont font(CreateFontA(
        -12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "SimSun"));
    return font.get();
}

void AddComboItems(HWND combo, const std::vector<std::string>& items) {
    for (const std::string& item : items)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

HWND CreateControl(HWND parent, const ControlDescription& control, HINSTANCE instance) {
    const ControlClass controlClass = ClassFor(control.kind);
    const bool hasText = control.kind == ControlKind::Edit || control.kind == ControlKind::Button ||
                         control.kind == ControlKind::Label;
    const int height = control.kind == ControlKind::ComboBox ? kDroppedListHeight : control.height;
    HWND window = CreateWindowExA(
        controlClass.extendedStyle, controlClass.name, hasText ? control.text.c_str() : "",
        kChildStyle | controlClass.style, control.left, control.top, control.width, height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance, nullptr);
    if (window == nullptr)
        return nullptr;

    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont()), FALSE);
    if (control.kind == ControlKind::ListView)
        SetUpListView(window, control.columns);
    else if (control.kind == ControlKind::ComboBox)
        AddComboItems(window, control.items);
    else if (control.kind == ControlKind::PictureBox)
        SetPictureBoxImage(window, ImageFromCursorFile(control.picture, control.pictureSize));
    return window;
}

}  // namespace

void CreateControls(HWND parent, const std::vector<ControlDescription>& controls,
                    HINSTANCE instance) {
    HWND above = HWND_TOP;
    for (const ControlDescription& control : controls) {
        if (control.kind == ControlKind::Timer) {
            RecordControl(control.id, control.kind, nullptr);
            continue;
        }
        HWND window = CreateControl(parent, control, instance);
        RecordControl(control.id, control.kind, window);
        if (window == nullptr)
            continue;
        // Stack each control right under the one listed before it, whatever order the system
        // gave them on creation.
        SetWindowPos(window, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = window;
    }
}

}  // namespace gui::win32

namespace gui {

platform::Handle ControlWindowHandle(ControlId control) {
    return reinterpret_cast<platform::Handle>(win32::ControlWindow(control));
}

}  // namespace gui
