// Window trees, hit testing, focus and closing, as seen from outside the owning process.
#include <cstdio>
#include <vector>

#include "probe_commands.h"
#include "probe_json.h"
#include "probe_window_query.h"

namespace {

struct ProcessWindowSearch {
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectIfOwnedBy(HWND hwnd, LPARAM context) {
    auto* search = reinterpret_cast<ProcessWindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == search->pid) {
        search->found.push_back(hwnd);
    }
    return TRUE;
}

DWORD ProcessOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

// The X window Wine shows a top-level window in (0 outside Wine): the tests wait until it is
// viewable, because Wine maps it a moment after the window reports itself visible and a click
// sent before then is lost.
long long X11WindowOf(HWND hwnd) {
    return static_cast<long long>(
        reinterpret_cast<intptr_t>(GetPropA(hwnd, "__wine_x11_whole_window")));
}

// In z-order, topmost first, as EnumWindows walks them.
std::vector<HWND> TopLevelWindowsOf(DWORD pid) {
    ProcessWindowSearch search{pid, {}};
    EnumWindows(CollectIfOwnedBy, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool IsTopLevel(HWND hwnd) {
    return GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow();
}

JsonObject Describe(HWND hwnd, HWND parent, const RECT& rect, int zorder) {
    JsonObject json;
    json.Number("hwnd", HwndNumber(hwnd))
        .Number("parent", HwndNumber(parent))
        .Text("class", WindowClassName(hwnd))
        .Text("text", WindowText(hwnd))
        .Number("x", rect.left)
        .Number("y", rect.top)
        .Number("w", rect.right - rect.left)
        .Number("h", rect.bottom - rect.top)
        .Bool("visible", IsWindowVisible(hwnd) != FALSE)
        .Bool("enabled", IsWindowEnabled(hwnd) != FALSE)
        .Number("style", static_cast<unsigned long>(GetWindowLongPtrW(hwnd, GWL_STYLE)))
        .Number("exstyle", static_cast<unsigned long>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)))
        .Number("zorder", zorder);
    return json;
}

// Outer rectangle in screen coordinates, plus where the client area sits.
std::string DescribeTopLevel(HWND hwnd, int zorder) {
    RECT outer{}, client{};
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    POINT client_origin{0, 0};
    ClientToScreen(hwnd, &client_origin);
    return Describe(hwnd, nullptr, outer, zorder)
        .Number("id", 0)
        .Number("owner", HwndNumber(GetWindow(hwnd, GW_OWNER)))
        .Number("pid", ProcessOf(hwnd))
        .Number("client_x", client_origin.x)
        .Number("client_y", client_origin.y)
        .Number("client_w", client.right)
        .Number("client_h", client.bottom)
        .Number("x11_window", X11WindowOf(hwnd))
        .Str();
}

// Children are placed relative to the top-level window's client area, the frame of reference
// a person uses when describing where a control sits in a dialog.
std::string DescribeChild(HWND top_level, HWND parent, HWND child, int zorder) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, top_level, reinterpret_cast<POINT*>(&rect), 2);
    return Describe(child, parent, rect, zorder).Number("id", GetDlgCtrlID(child)).Str();
}

void DescribeChildren(HWND top_level, HWND parent) {
    int zorder = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT), ++zorder) {
        PrintLine(DescribeChild(top_level, parent, child, zorder));
        DescribeChildren(top_level, child);
    }
}

// Position among siblings (for top-level windows: among those of the same process).
int ZOrderOf(HWND hwnd, bool same_process_only) {
    int zorder = 0;
    for (HWND above = GetWindow(hwnd, GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV)) {
        if (!same_process_only || ProcessOf(above) == ProcessOf(hwnd)) {
            ++zorder;
        }
    }
    return zorder;
}

}  // namespace

int ListWindowsOfProcess(DWORD pid) {
    const std::vector<HWND> top_levels = TopLevelWindowsOf(pid);
    for (size_t zorder = 0; zorder < top_levels.size(); ++zorder) {
        PrintLine(DescribeTopLevel(top_levels[zorder], static_cast<int>(zorder)));
        DescribeChildren(top_levels[zorder], top_levels[zorder]);
    }
    return 0;
}

int DescribeOneWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        return FailReading("no such window");
    }
    if (IsTopLevel(hwnd)) {
        PrintLine(DescribeTopLevel(hwnd, ZOrderOf(hwnd, true)));
    } else {
        PrintLine(DescribeChild(GetAncestor(hwnd, GA_ROOT), GetAncestor(hwnd, GA_PARENT), hwnd,
                                ZOrderOf(hwnd, false)));
    }
    return 0;
}

int DescribeWindowAt(POINT screen_point) {
    HWND hwnd = WindowFromPoint(screen_point);
    HWND root = hwnd != nullptr ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    PrintLine(JsonObject()
                  .Number("hwnd", HwndNumber(hwnd))
                  .Number("root", HwndNumber(root))
                  .Text("class", hwnd != nullptr ? WindowClassName(hwnd) : L"")
                  .Text("root_text", root != nullptr ? WindowText(root) : L"")
                  .Number("pid", root != nullptr ? ProcessOf(root) : 0)
                  .Str());
    return 0;
}

int DescribeFocus() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(0, &info);
    PrintLine(JsonObject()
                  .Number("foreground", HwndNumber(GetForegroundWindow()))
                  .Number("active", HwndNumber(info.hwndActive))
                  .Number("focus", HwndNumber(info.hwndFocus))
                  .Number("capture", HwndNumber(info.hwndCapture))
                  .Str());
    return 0;
}

int CloseWindowPolitely(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        return FailReading("no such window");
    }
    if (!PostMessageW(hwnd, WM_CLOSE, 0, 0)) {
        return FailReading("cannot post WM_CLOSE (error " + std::to_string(GetLastError()) + ")");
    }
    PrintLine(JsonObject().Number("closed", HwndNumber(hwnd)).Str());
    return 0;
}
