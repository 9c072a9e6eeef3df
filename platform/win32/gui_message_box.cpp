#include <windows.h>

#include <string>

#include "platform/gui_runtime.h"
#include "platform/win32/gui_internal.h"

namespace gui {

int ShowMessageBox(const std::string& text, int style) {
    HWND owner = win32::MainWindow();
    char caption[256] = "";
    if (owner != nullptr)
        GetWindowTextA(owner, caption, sizeof caption);
    return MessageBoxA(owner, text.c_str(), caption, static_cast<UINT>(style));
}

}  // namespace gui
