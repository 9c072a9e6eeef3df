// A small Windows program built on the hook class alone, so that end-to-end tests can show with
// real windows and real input that the senders' events arrive where they should, that the waits
// return the next key press or mouse button, and that the delay keeps a window answering.
//
// synthesis_probe.exe --log <path> --commands <path> [--rect x,y,w,h]
//   Shows a window titled "Synthesis Probe" without taking the focus, logs "ready", then runs
//   each line appended to the commands file, logging "done <line>" after it:
//     key <vk> [kind]                 SendKey
//     combo <key> <mod1> [mod2] [mod3] SendKeyCombination
//     move <hwnd> <x> <y>             SendMouseMove (hwnd 0: screen coordinates)
//     click [button] [kind]           SendMouseClick
//     wait-key                        logs "waiting key", then "key <vk>"
//     wait-mouse                      logs "waiting mouse", then "mouse <message>"
//     delay <amount> [unit]           logs "delay start <tick>" and "delay end <tick>"
//     quit
//   A left click on the probe's window logs "probe click <tick>".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "hooks/hook_class.h"
#include "hooks/serving_delay.h"
#include "tests/e2e/programs/command_line.h"

namespace {

FILE* gLog = nullptr;

void LogLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), gLog);
    std::fflush(gLog);
}

LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN)
        LogLine("probe click " + std::to_string(GetTickCount()));
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateProbeWindow(const char* rectText) {
    int x = 20, y = 20, w = 220, h = 140;
    if (rectText != nullptr)
        std::sscanf(rectText, "%d,%d,%d,%d", &x, &y, &w, &h);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ProbeWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "OrvantaSynthesisProbe";
    RegisterClassA(&windowClass);
    HWND window =
        CreateWindowExA(0, "OrvantaSynthesisProbe", "Synthesis Probe", WS_OVERLAPPEDWINDOW, x, y, w,
                        h, nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

// Optional arguments are those the line gives; the rest are omitted.
OptionalInt Argument(const std::vector<long long>& numbers, std::size_t index) {
    return index < numbers.size() ? OptionalInt(static_cast<std::int32_t>(numbers[index]))
                                  : OptionalInt();
}

bool RunCommand(HOOK类& hook, const std::string& line) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    std::vector<long long> numbers;
    long long number = 0;
    while (words >> number)
        numbers.push_back(number);
    const HookOperations& op = *hook.operations;
    if (name == "key" && !numbers.empty()) {
        op.SendKey(hook, static_cast<std::int32_t>(numbers[0]), Argument(numbers, 1));
    } else if (name == "combo" && numbers.size() >= 2) {
        op.SendKeyCombination(hook, static_cast<std::int32_t>(numbers[0]),
                              static_cast<std::int32_t>(numbers[1]), Argument(numbers, 2),
                              Argument(numbers, 3));
    } else if (name == "move" && numbers.size() == 3) {
        op.SendMouseMove(
            hook, Optional<platform::Handle>(static_cast<platform::Handle>(numbers[0])),
            static_cast<std::int32_t>(numbers[1]), static_cast<std::int32_t>(numbers[2]));
    } else if (name == "click") {
        op.SendMouseClick(hook, Argument(numbers, 0), Argument(numbers, 1));
    } else if (name == "wait-key") {
        LogLine("waiting key");
        LogLine("key " + std::to_string(op.WaitForKey(hook)));
    } else if (name == "wait-mouse") {
        LogLine("waiting mouse");
        LogLine("mouse " + std::to_string(op.WaitForMouseButton(hook)));
    } else if (name == "delay" && !numbers.empty()) {
        LogLine("delay start " + std::to_string(GetTickCount()));
        ServingDelay(static_cast<std::int32_t>(numbers[0]), Argument(numbers, 1));
        LogLine("delay end " + std::to_string(GetTickCount()));
    } else if (name == "quit") {
        return false;
    } else {
        LogLine("unknown " + line);
        return true;
    }
    LogLine("done " + line);
    return true;
}

// The complete lines appended to the file since the last call.
std::vector<std::string> NewCommands(const char* path, long& offset) {
    std::vector<std::string> lines;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return lines;
    std::fseek(file, offset, SEEK_SET);
    std::string text;
    char buffer[512];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, read);
    std::fclose(file);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    offset += static_cast<long>(start);
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    const char* logPath = OptionValue(argc, argv, "--log");
    const char* commandsPath = OptionValue(argc, argv, "--commands");
    if (logPath == nullptr || commandsPath == nullptr) {
        std::fprintf(stderr,
                     "usage: synthesis_probe --log <path> --commands <path> [--rect ...]\n");
        return 2;
    }
    gLog = std::fopen(logPath, "a");
    if (gLog == nullptr)
        return 1;

    InitHookGlobals();
    HOOK类 hook;
    HWND window = CreateProbeWindow(OptionValue(argc, argv, "--rect"));
    LogLine("ready " + std::to_string(reinterpret_cast<std::intptr_t>(window)));

    long offset = 0;
    bool running = true;
    while (running) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                running = false;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        for (const std::string& line : NewCommands(commandsPath, offset))
            if (running)
                running = RunCommand(hook, line);
    }
    hook.Destroy();
    FreeHookGlobals();
    LogLine("exit");
    std::fclose(gLog);
    return 0;
}
