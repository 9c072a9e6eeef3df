#pragma once
// A low-level mouse hook and keyboard hook installed and removed together, as each measured
// side of the benchmark does.
#include <windows.h>

namespace bench {

class LowLevelHookPair {
  public:
    // True when both hooks went in; whichever did stays until Remove.
    bool Install(HOOKPROC mouse, HOOKPROC keyboard) {
        HINSTANCE module = GetModuleHandleA(nullptr);
        mouse_ = SetWindowsHookExA(WH_MOUSE_LL, mouse, module, 0);
        keyboard_ = SetWindowsHookExA(WH_KEYBOARD_LL, keyboard, module, 0);
        return mouse_ != nullptr && keyboard_ != nullptr;
    }

    void Remove() {
        if (mouse_ != nullptr)
            UnhookWindowsHookEx(mouse_);
        if (keyboard_ != nullptr)
            UnhookWindowsHookEx(keyboard_);
        mouse_ = keyboard_ = nullptr;
    }

  private:
    HHOOK mouse_ = nullptr;
    HHOOK keyboard_ = nullptr;
};

}  // namespace bench
