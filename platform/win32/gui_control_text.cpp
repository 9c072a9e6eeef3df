#include <windows.h>

#include "platform/control_model.h"
#include "platform/gui_runtime.h"
#include "platform/win32/gui_internal.h"

namespace gui {

namespace {

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

std::string ComboItemText(HWND combo, LRESULT index) {
    if (index < 0)
        return std::string();
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied = SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

std::string ChosenComboText(HWND combo) {
    return ComboItemText(combo, SendMessageA(combo, CB_GETCURSEL, 0, 0));
}

// A drop-down list shows only its items: the text chooses the item that reads the same (the
// control compares without regard to case), and a text no item has leaves none chosen.
void ChooseComboItem(ControlId control, HWND combo, const std::string& text) {
    LRESULT index = CB_ERR;
    if (!text.empty())
        index = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    Model().SetText(control, ChosenComboText(combo));
}

}  // namespace

std::string ControlText(ControlId control) {
    return Model().Text(control);
}

void SetControlText(ControlId control, const std::string& text) {
    HWND window = win32::ControlWindow(control);
    if (window != nullptr && win32::IsControlOfKind(control, ControlKind::ComboBox) &&
        (GetWindowLongPtrA(window, GWL_STYLE) & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) {
        ChooseComboItem(control, window, text);
        return;
    }
    Model().SetText(control, text);
    if (window != nullptr)
        SetWindowTextA(window, text.c_str());
}

namespace win32 {

void CopyEditTextToModel(ControlId edit) {
    Model().SetText(edit, WindowText(ControlWindow(edit)));
}

void CopyComboChoiceToModel(ControlId combo) {
    Model().SetText(combo, ChosenComboText(ControlWindow(combo)));
}

void CopyComboEditTextToModel(ControlId combo) {
    Model().SetText(combo, WindowText(ControlWindow(combo)));
}

}  // namespace win32

}  // namespace gui
