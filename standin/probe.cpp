// probe.exe: reads the windows of another process for the end-to-end tests and prints what
// it finds as UTF-8 JSON on stdout. Exit code 0 done, 1 the window could not be read,
// 2 bad use.
//
//   probe.exe windows <pid>              one line per window of the process (tree order)
//   probe.exe window <hwnd>              the same line for one window
//   probe.exe listview <hwnd>            items, columns and selection of a SysListView32
//   probe.exe select-row <hwnd> <row0>   selects (and focuses) one list-view row
//   probe.exe combo <hwnd>               items, selection and text of a combo box
//   probe.exe window-at <x> <y>          the window at a screen point and its root
//   probe.exe pids <exe name>            Windows pids of the processes running that exe
//   probe.exe focus                      foreground, active, focus and capture windows
//   probe.exe close <hwnd>               posts WM_CLOSE
//   probe.exe codepages                  the ANSI/OEM code pages and the user locale
//
// Window texts are asked for in UTF-16 (the system converts an ANSI program's GBK texts with
// its code page) and printed as UTF-8. The list-view commands must run with the same pointer
// size as the list view's process.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "probe_commands.h"
#include "probe_window_query.h"

namespace {

int Usage() {
    fputs(
        "usage: probe.exe windows <pid> | window <hwnd> | listview <hwnd> |\n"
        "                 select-row <hwnd> <row> | combo <hwnd> | window-at <x> <y> |\n"
        "                 pids <exe name> | focus | close <hwnd> | codepages\n",
        stderr);
    return 2;
}

std::wstring WideFromAnsi(const char* text) {
    const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], size);
    return wide.c_str();
}

int RunWithHwnd(const char* argument, int (*command)(HWND)) {
    HWND hwnd = nullptr;
    return ParseHwnd(argument, &hwnd) ? command(hwnd) : Usage();
}

int Run(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    long long first = 0, second = 0;
    if (argc == 2 && command == "codepages") {
        return DescribeCodePages();
    }
    if (argc == 2 && command == "focus") {
        return DescribeFocus();
    }
    if (argc == 3) {
        if (command == "windows") {
            return ParseInt(argv[2], &first) && first >= 0
                       ? ListWindowsOfProcess(static_cast<DWORD>(first))
                       : Usage();
        }
        if (command == "window") {
            return RunWithHwnd(argv[2], DescribeOneWindow);
        }
        if (command == "listview") {
            return RunWithHwnd(argv[2], ReadListView);
        }
        if (command == "combo") {
            return RunWithHwnd(argv[2], ReadComboBox);
        }
        if (command == "close") {
            return RunWithHwnd(argv[2], CloseWindowPolitely);
        }
        if (command == "pids") {
            return ListProcessIds(WideFromAnsi(argv[2]));
        }
    }
    if (argc == 4) {
        if (command == "window-at") {
            return ParseInt(argv[2], &first) && ParseInt(argv[3], &second)
                       ? DescribeWindowAt(
                             POINT{static_cast<LONG>(first), static_cast<LONG>(second)})
                       : Usage();
        }
        if (command == "select-row") {
            HWND hwnd = nullptr;
            return ParseHwnd(argv[2], &hwnd) && ParseInt(argv[3], &second)
                       ? SelectListViewRow(hwnd, static_cast<int>(second))
                       : Usage();
        }
    }
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    // Text mode would turn each "\n" into "\r\n" in the JSON lines.
    _setmode(_fileno(stdout), _O_BINARY);
    const int exit_code = Run(argc, argv);
    fflush(stdout);
    return exit_code;
}
