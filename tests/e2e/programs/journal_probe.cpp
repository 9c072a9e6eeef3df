// A small Windows program built on the hook class alone, so that end-to-end tests can show with
// real input what the journal-record subscribers, the journal filter and a hotkey receive. It
// shows one window of its own, which the test focuses: the platform records input as the
// focused window's thread takes it, and only a window of this program can be subclassed.
//
// journal_probe.exe --log <path>
//   Sets a journal-record subscriber for each of the nine messages, starts a journal filter that
//   passes every event on, registers Ctrl+Shift+H for its window, and posts itself a test
//   message. Every line goes to the log at once:
//     window <hwnd> client <x> <y> <w> <h>           at start, the client area on the screen
//     rec <message> <hwnd> <paramL> <third>           a subscriber call (third: paramH, or the
//                                                     mapped virtual key for 256 and 257)
//     dbl <hwnd> <paramL> <paramH>                    the double-click subscriber
//     filter <message> <paramL> <paramH> map <vk>     the filter (vk: paramH mapped, type 1)
//     proc <message> <wParam> <lParam>                the window's own procedure, for keys, the
//                                                     hotkey messages and the test message
//   F7's release removes the filter hook (then "filter-unhooked"); F8's release releases all
//   hotkeys (then "hotkeys-removed own-proc <1 when the window has its own procedure back>")
//   and posts the test message again.
#include <windows.h>

#include <cstdio>
#include <string>

#include "hooks/hook_class.h"
#include "tests/e2e/programs/command_line.h"

namespace {

FILE* gLog = nullptr;
HWND gWindow = nullptr;
HOOK类* gInstance = nullptr;
platform::Handle gFilterHook = 0;
constexpr UINT kTestMessage = WM_APP + 5;
constexpr int kHotKeyVk = 'H';
constexpr int kHotKeyModifiers = MOD_CONTROL | MOD_SHIFT;

void LogLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), gLog);
    std::fflush(gLog);
}

std::string Numbers(std::initializer_list<long long> values) {
    std::string text;
    for (long long value : values)
        text += " " + std::to_string(value);
    return text;
}

template <int Message>
std::int32_t ORVANTA_CALLBACK Recorded(std::int32_t window, std::int32_t paramL,
                                       std::int32_t third) {
    LogLine("rec " + std::to_string(Message) + Numbers({window, paramL, third}));
    return 0;
}

std::int32_t ORVANTA_CALLBACK DoubleClick(std::int32_t window, std::int32_t paramL,
                                          std::int32_t paramH) {
    LogLine("dbl" + Numbers({window, paramL, paramH}));
    return 0;
}

LRESULT CALLBACK Filter(HWND, UINT message, WPARAM paramL, LPARAM paramH) {
    if (message != WM_MOUSEMOVE)
        LogLine("filter" + Numbers({message, static_cast<long long>(paramL), paramH}) + " map " +
                std::to_string(MapVirtualKeyA(static_cast<UINT>(paramH), MAPVK_VSC_TO_VK)));
    return 0;
}

LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_HOTKEY:
        case 32885:
        case kTestMessage:
            LogLine("proc" + Numbers({message, static_cast<long long>(wParam), lParam}));
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    if (message == WM_KEYUP && wParam == VK_F7) {
        gInstance->operations->UnhookHandle(*gInstance, gFilterHook);
        LogLine("filter-unhooked");
    }
    if (message == WM_KEYUP && wParam == VK_F8) {
        gInstance->operations->RemoveHotKey(*gInstance, OptionalInt());
        const bool own =
            GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ProbeWindowProc);
        LogLine(std::string("hotkeys-removed own-proc ") + (own ? "1" : "0"));
        PostMessageA(window, kTestMessage, 11, 22);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateProbeWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ProbeWindowProc;  // no CS_DBLCLKS: every press stays a press
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "OrvantaJournalProbe";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "Journal Probe",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200, 400, 300, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    UpdateWindow(window);
    return window;
}

void SubscribeAll(HOOK类& instance) {
    const HookOperations& table = *instance.operations;
    table.SetJournalSubscriber(instance, DoubleClick, 515);
    table.SetJournalSubscriber(instance, Recorded<256>, 256);
    table.SetJournalSubscriber(instance, Recorded<257>, 257);
    table.SetJournalSubscriber(instance, Recorded<513>, 513);
    table.SetJournalSubscriber(instance, Recorded<514>, 514);
    table.SetJournalSubscriber(instance, Recorded<516>, 516);
    table.SetJournalSubscriber(instance, Recorded<517>, 517);
    table.SetJournalSubscriber(instance, Recorded<519>, 519);
    table.SetJournalSubscriber(instance, Recorded<520>, 520);
}

}  // namespace

int main(int argc, char** argv) {
    const char* logPath = OptionValue(argc, argv, "--log");
    if (logPath == nullptr) {
        std::fprintf(stderr, "usage: journal_probe --log <path>\n");
        return 2;
    }
    gLog = std::fopen(logPath, "a");
    if (gLog == nullptr)
        return 1;

    InitHookGlobals();
    HOOK类 instance;
    gInstance = &instance;
    gWindow = CreateProbeWindow();
    SubscribeAll(instance);
    gFilterHook =
        instance.operations->StartJournalFilter(instance, reinterpret_cast<std::uintptr_t>(Filter));
    const std::int32_t id = instance.operations->SetHotKey(
        instance, reinterpret_cast<platform::Handle>(gWindow), kHotKeyVk, kHotKeyModifiers);

    RECT client{};
    GetClientRect(gWindow, &client);
    POINT origin{0, 0};
    ClientToScreen(gWindow, &origin);
    LogLine("window" + Numbers({static_cast<long long>(reinterpret_cast<LONG_PTR>(gWindow)),
                                origin.x, origin.y, client.right, client.bottom}));
    LogLine("setup record-installed " + std::to_string(instance.JournalHookInstalled) + " filter " +
            std::to_string(gFilterHook != 0) + " hotkey " + std::to_string(id));
    PostMessageA(gWindow, kTestMessage, 11, 22);
    LogLine("ready");

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    instance.Destroy();
    FreeHookGlobals();
    std::fclose(gLog);
    return 0;
}
