// standin_targets.exe: plain windows that stand in for the games Orvanta mirrors input into.
//
//   standin_targets.exe --log <logpath> --hwnds <path> x,y,w,h [x,y,w,h ...]
//                       [--child parent,x,y,w,h[,hidden] ...]
//
// Opens one top-level window per rectangle (outer rectangle in screen coordinates), titled
// "Target 1", "Target 2", ... in class "OrvantaStandinTarget". Each --child adds a borderless
// child window of the same class inside window <parent> (an index, top-level or child), at x,y
// of the parent's client area, shown unless "hidden"; children are numbered after all the
// top-level windows, in the order given, so input a target routes to a control inside it shows
// up under the control's own index. Once all are shown it writes
// <path> (through <path>.tmp and a rename, so a reader never sees half a file):
//   pid <windows pid>
//   <index> <hwnd as signed decimal>      one line per window, index from 1
// Every message any of the windows receives is appended to <logpath> at once, one line each:
//   <index> <NAME> <wParam decimal> <clientX> <clientY>   mouse buttons, moves and wheels
//   <index> <NAME> <wParam decimal> 0x<lParam, 8 hex>     keystrokes and characters
//   <index> <NAME> <wParam decimal> 0x<lParam hex>        everything else
// Wheel positions are converted to client coordinates like the other mouse messages.
// Closing one window leaves the others running; the program ends when the last one is closed.
//
// Each window also shows what it received, as a game window would react (target_painting.h):
// the pointer's trail, its button presses and its latest keys. A window that receives no input
// stays plain white.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "target_message_log.h"
#include "target_painting.h"
#include "target_sightings.h"

namespace {

const char kWindowClass[] = "OrvantaStandinTarget";

struct OuterRect {
    int x, y, width, height;
};

struct ChildWindow {
    int parent;
    OuterRect rect;
    bool hidden;
};

struct Options {
    std::string log_path;
    std::string hwnds_path;
    std::vector<OuterRect> rects;
    std::vector<ChildWindow> children;
};

MessageLog g_log;
// By window index: the index is what a window keeps in GWLP_USERDATA. Only the thread that owns
// every window touches it.
std::map<int, TargetSightings> g_sightings;
int g_open_windows = 0;
// Messages such as WM_GETMINMAXINFO arrive before CreateWindowEx returns, so the index of the
// window being created must be known before the window has any storage of its own.
int g_index_being_created = 0;

bool ParseRect(const char* text, OuterRect* rect) {
    int x = 0, y = 0, w = 0, h = 0;
    char trailing = 0;
    if (sscanf(text, "%d,%d,%d,%d%c", &x, &y, &w, &h, &trailing) != 4 || w <= 0 || h <= 0) {
        return false;
    }
    *rect = OuterRect{x, y, w, h};
    return true;
}

bool ParseChild(const char* text, ChildWindow* child) {
    int parent = 0, x = 0, y = 0, w = 0, h = 0;
    char hidden[8] = {};
    const int fields = sscanf(text, "%d,%d,%d,%d,%d,%7s", &parent, &x, &y, &w, &h, hidden);
    if ((fields != 5 && !(fields == 6 && strcmp(hidden, "hidden") == 0)) || parent < 1 || w <= 0 ||
        h <= 0) {
        return false;
    }
    *child = ChildWindow{parent, OuterRect{x, y, w, h}, fields == 6};
    return true;
}

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--log" && i + 1 < argc) {
            options->log_path = argv[++i];
        } else if (arg == "--hwnds" && i + 1 < argc) {
            options->hwnds_path = argv[++i];
        } else if (arg == "--child" && i + 1 < argc) {
            ChildWindow child;
            if (!ParseChild(argv[++i], &child)) {
                fprintf(stderr, "standin_targets: not a child parent,x,y,w,h[,hidden]: %s\n",
                        argv[i]);
                return false;
            }
            options->children.push_back(child);
        } else {
            OuterRect rect;
            if (!ParseRect(argv[i], &rect)) {
                fprintf(stderr, "standin_targets: not a rectangle x,y,w,h: %s\n", argv[i]);
                return false;
            }
            options->rects.push_back(rect);
        }
    }
    return !options->log_path.empty() && !options->hwnds_path.empty() && !options->rects.empty();
}

int WindowIndex(HWND hwnd) {
    const LONG_PTR stored = GetWindowLongPtrA(hwnd, GWLP_USERDATA);
    if (stored != 0) {
        return static_cast<int>(stored);
    }
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, g_index_being_created);
    return g_index_being_created;
}

LRESULT CALLBACK TargetWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const int index = WindowIndex(hwnd);
    g_log.Append(FormatMessageLine(index, hwnd, message, wparam, lparam));
    TargetSightings& sightings = g_sightings[index];
    // No erase: the painting covers the whole client area, and erasing first would flicker.
    if (sightings.Record(message, wparam, lparam)) {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    if (message == WM_PAINT) {
        PaintTargetSightings(hwnd, sightings);
        return 0;
    }
    // Only top-level windows count: children are destroyed along with their parent.
    const bool top_level = (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD) == 0;
    if (message == WM_DESTROY && top_level && --g_open_windows == 0) {
        PostQuitMessage(0);
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

bool RegisterTargetClass(HINSTANCE instance) {
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    // No CS_DBLCLKS: a quick second click must reach the log as a second WM_LBUTTONDOWN,
    // exactly as it was sent.
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = TargetWindowProc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    window_class.lpszClassName = kWindowClass;
    return RegisterClassExA(&window_class) != 0;
}

HWND CreateTargetWindow(HINSTANCE instance, int index, const OuterRect& rect) {
    const std::string title = "Target " + std::to_string(index);
    g_index_being_created = index;
    HWND hwnd = CreateWindowExA(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, rect.x, rect.y,
                                rect.width, rect.height, nullptr, nullptr, instance, nullptr);
    if (hwnd != nullptr) {
        ++g_open_windows;
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
    }
    return hwnd;
}

HWND CreateChildWindow(HINSTANCE instance, int index, HWND parent, const ChildWindow& child) {
    const std::string title = "Target " + std::to_string(index);
    g_index_being_created = index;
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (child.hidden ? 0 : WS_VISIBLE);
    return CreateWindowExA(0, kWindowClass, title.c_str(), style, child.rect.x, child.rect.y,
                           child.rect.width, child.rect.height, parent, nullptr, instance, nullptr);
}

bool WriteHwndsFile(const std::string& path, const std::vector<HWND>& windows) {
    const std::string temporary_path = path + ".tmp";
    FILE* file = fopen(temporary_path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    fprintf(file, "pid %lu\n", GetCurrentProcessId());
    for (size_t i = 0; i < windows.size(); ++i) {
        fprintf(file, "%zu %lld\n", i + 1,
                static_cast<long long>(reinterpret_cast<intptr_t>(windows[i])));
    }
    const bool written = fclose(file) == 0;
    return written && MoveFileExA(temporary_path.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        fprintf(stderr,
                "usage: standin_targets.exe --log <logpath> --hwnds <path> x,y,w,h "
                "[x,y,w,h ...]\n");
        return 2;
    }
    if (!g_log.Open(options.log_path)) {
        fprintf(stderr, "standin_targets: cannot open log %s\n", options.log_path.c_str());
        return 1;
    }
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!RegisterTargetClass(instance)) {
        fprintf(stderr, "standin_targets: RegisterClassEx failed (%lu)\n", GetLastError());
        return 1;
    }
    std::vector<HWND> windows;
    for (const OuterRect& rect : options.rects) {
        HWND hwnd = CreateTargetWindow(instance, static_cast<int>(windows.size()) + 1, rect);
        if (hwnd == nullptr) {
            fprintf(stderr, "standin_targets: CreateWindowEx failed (%lu)\n", GetLastError());
            return 1;
        }
        windows.push_back(hwnd);
    }
    for (const ChildWindow& child : options.children) {
        if (static_cast<size_t>(child.parent) > windows.size()) {
            fprintf(stderr, "standin_targets: no window %d to hold a child\n", child.parent);
            return 2;
        }
        HWND hwnd = CreateChildWindow(instance, static_cast<int>(windows.size()) + 1,
                                      windows[child.parent - 1], child);
        if (hwnd == nullptr) {
            fprintf(stderr, "standin_targets: CreateWindowEx failed (%lu)\n", GetLastError());
            return 1;
        }
        windows.push_back(hwnd);
    }
    if (!WriteHwndsFile(options.hwnds_path, windows)) {
        fprintf(stderr, "standin_targets: cannot write %s\n", options.hwnds_path.c_str());
        return 1;
    }
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
