// A small Windows program built on the hook class alone, so that end-to-end tests can show with
// real input that subscribers are called newest first, that a keyboard subscriber can keep a key
// from the focused window, that nothing is called once the hooks are removed, and that routines
// of both calling conventions get their arguments in order and leave the stack as they found it.
//
// hook_probe.exe --log <path> --swallow-vk <vk> --remove-vk <vk>
//   Subscribes keyboard routines C, A, B and mouse routines A then B. B swallows the swallow key;
//   the release of the remove key removes both hooks. Every call is logged as
//   "<kind> <routine> <arguments...>", e.g. "key B 65 256", "mouse A 513". C, called last, calls
//   the routines of both conventions with (vk, message, its call number) and logs each call as
//   "call <routine> <arguments received...> -> <result> stack <shift>".
//   Closing its hidden window "HookProbeControl" ends it: it logs "done <calls> <wrong calls>
//   <sum of results>" and exits with 0 when every convention call was correct, 3 otherwise.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hooks/hook_class.h"
#include "tests/e2e/programs/command_line.h"
#include "tests/e2e/programs/convention_calls.h"

namespace {

FILE* gLog = nullptr;
int gSwallowVk = 0;
int gRemoveVk = 0;
DWORD gMainThread = 0;
constexpr UINT kRemoveHooksMessage = WM_APP + 1;

std::int32_t gKeyboardCCalls = 0;
std::int32_t gConventionCalls = 0;
std::int32_t gWrongConventionCalls = 0;
std::uint32_t gResultSum = 0;

void LogLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), gLog);
    std::fflush(gLog);
}

std::int32_t ORVANTA_CALLBACK KeyboardA(std::int32_t vk, std::int32_t message) {
    LogLine("key A " + std::to_string(vk) + " " + std::to_string(message));
    // Removing inside the dispatch would pull the list from under it; leave it to the loop.
    if (vk == gRemoveVk && message == WM_KEYUP)
        PostThreadMessageA(gMainThread, kRemoveHooksMessage, 0, 0);
    return 0;
}

std::int32_t ORVANTA_CALLBACK KeyboardB(std::int32_t vk, std::int32_t message) {
    LogLine("key B " + std::to_string(vk) + " " + std::to_string(message));
    return vk == gSwallowVk ? 1 : 0;
}

// Runs inside the hook's dispatch, as every subscriber does, so the convention calls happen on
// the stack that real input built.
std::int32_t ORVANTA_CALLBACK KeyboardC(std::int32_t vk, std::int32_t message) {
    ++gKeyboardCCalls;
    LogLine("key C " + std::to_string(vk) + " " + std::to_string(message));
    for (const ConventionCall& call : CallEveryConvention(vk, message, gKeyboardCCalls)) {
        ++gConventionCalls;
        if (!call.correct)
            ++gWrongConventionCalls;
        gResultSum += static_cast<std::uint32_t>(call.result);
        LogLine(call.line);
    }
    return 0;
}

std::int32_t ORVANTA_CALLBACK MouseA(std::int32_t message) {
    if (message != WM_MOUSEMOVE)
        LogLine("mouse A " + std::to_string(message));
    return 0;
}

std::int32_t ORVANTA_CALLBACK MouseB(std::int32_t message) {
    if (message != WM_MOUSEMOVE)
        LogLine("mouse B " + std::to_string(message));
    return 0;
}

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Never shown, so it cannot take the focus; the test ends the program by closing it.
HWND CreateControlWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ControlWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "HookProbeControl";
    if (RegisterClassA(&windowClass) == 0)
        return nullptr;
    return CreateWindowExA(0, "HookProbeControl", "HookProbeControl", WS_OVERLAPPED, 0, 0, 10, 10,
                           nullptr, nullptr, windowClass.hInstance, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    const char* logPath = OptionValue(argc, argv, "--log");
    const char* swallow = OptionValue(argc, argv, "--swallow-vk");
    const char* remove = OptionValue(argc, argv, "--remove-vk");
    if (logPath == nullptr || swallow == nullptr || remove == nullptr) {
        std::fprintf(stderr, "usage: hook_probe --log <path> --swallow-vk <vk> --remove-vk <vk>\n");
        return 2;
    }
    gLog = std::fopen(logPath, "a");
    if (gLog == nullptr)
        return 1;
    gSwallowVk = std::atoi(swallow);
    gRemoveVk = std::atoi(remove);
    gMainThread = GetCurrentThreadId();

    // The thread needs a message queue before the hooks can be called on it.
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);

    if (CreateControlWindow() == nullptr)
        return 1;

    InitHookGlobals();
    HOOK类 instance;
    instance.AddKeyboardSubscriber(KeyboardC);
    instance.AddKeyboardSubscriber(KeyboardA);
    instance.AddKeyboardSubscriber(KeyboardB);
    instance.AddMouseSubscriber(MouseA);
    instance.AddMouseSubscriber(MouseB);
    LogLine("ready");

    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == nullptr && message.message == kRemoveHooksMessage) {
            instance.RemoveKeyboardHook();
            instance.RemoveMouseHook();
            LogLine("removed");
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    instance.Destroy();
    FreeHookGlobals();
    LogLine("done " + std::to_string(gConventionCalls) + " " +
            std::to_string(gWrongConventionCalls) + " " + std::to_string(gResultSum));
    std::fclose(gLog);
    return gWrongConventionCalls == 0 ? 0 : 3;
}
