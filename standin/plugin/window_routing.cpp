#include "window_routing.h"

namespace {

// Deep enough for any real dialog; a bound on the walk in case a window tree changes under it.
constexpr int kMaxChildDepth = 64;

}  // namespace

MouseDestination MouseDestinationAt(HWND root, POINT screenPoint) {
    HWND window = root;
    for (int depth = 0; depth < kMaxChildDepth; ++depth) {
        POINT inParent = screenPoint;
        ScreenToClient(window, &inParent);
        HWND child = ChildWindowFromPointEx(window, inParent, CWP_SKIPINVISIBLE);
        if (child == nullptr || child == window) {
            break;
        }
        window = child;
    }
    POINT client = screenPoint;
    ScreenToClient(window, &client);
    return MouseDestination{window, client};
}

HWND KeyboardDestinationOf(HWND root) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(root, nullptr);
    if (thread != 0 && GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr &&
        (info.hwndFocus == root || IsChild(root, info.hwndFocus))) {
        return info.hwndFocus;
    }
    return root;
}
