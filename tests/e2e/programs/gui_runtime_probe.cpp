// A small window built with the GUI run time alone, so that end-to-end tests can show with real
// input that a worker thread reading the control model sees what the user does in the controls.
//
// gui_runtime_probe.exe --log <path>
//   Window "运行时探针" with a two-column list, two edit boxes, a drop-down list, the buttons
//   "添加" (appends a row "行<n>" | <edit box 1's text>) and "删除" (deletes the selected row), a
//   label, a picture box and a timer. A worker thread rewrites <path> every 100 ms with one JSON
//   line of what it reads through the run time's thread-safe reads (texts in UTF-8):
//     {"seq":12,"edit1":"-25","edit2":"","combo":"dx","rows":[["行1","-25"]],"selected":0,
//      "ticks":5,"stopped":false}
//   ticks counts the timer's events; the last line, written once the window has closed and the
//   worker is told to stop, has "stopped":true. The process then exits with 0.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/gui_runtime.h"
#include "resources/picker_cursor.h"
#include "tests/e2e/programs/command_line.h"

namespace {

enum : gui::ControlId {
    kWindow = 1,
    kList,
    kFirstEdit,
    kSecondEdit,
    kCombo,
    kAddButton,
    kDeleteButton,
    kLabel,
    kPicture,
    kTimer,
};

constexpr auto kSnapshotPeriod = std::chrono::milliseconds(100);
constexpr int kTimerPeriodMs = 200;

std::atomic<int> gTicks{0};
int gRowsAdded = 0;

// The model keeps the texts in the ANSI code page, as the controls show them.
std::string AnsiToUtf8(const std::string& text) {
    if (text.empty())
        return text;
    const int wideLength =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        wideLength);
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string JsonString(const std::string& ansi) {
    std::string json = "\"";
    for (const char c : AnsiToUtf8(ansi)) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// Only the run time's thread-safe reads: this runs on the worker thread.
std::string Snapshot(int sequence, bool stopped) {
    std::string rows;
    const int rowCount = gui::ListRowCount(kList);
    for (int row = 0; row < rowCount; ++row) {
        rows += row == 0 ? "[" : ",[";
        rows += JsonString(gui::ListText(kList, row, 0)) + "," +
                JsonString(gui::ListText(kList, row, 1)) + "]";
    }
    return "{\"seq\":" + std::to_string(sequence) +
           ",\"edit1\":" + JsonString(gui::ControlText(kFirstEdit)) +
           ",\"edit2\":" + JsonString(gui::ControlText(kSecondEdit)) +
           ",\"combo\":" + JsonString(gui::ControlText(kCombo)) + ",\"rows\":[" + rows +
           "],\"selected\":" + std::to_string(gui::SelectedListRow(kList)) +
           ",\"ticks\":" + std::to_string(gTicks.load()) +
           ",\"stopped\":" + (stopped ? "true" : "false") + "}\n";
}

// Written beside the log and moved over it, so that a reader never sees half a line.
void ReplaceLog(const std::string& path, const std::string& line) {
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return;
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    if (std::fclose(file) == 0 && written)
        MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The worker is started through the run time, as the application's workers are; it learns its
// log path and when to stop from these.
std::string gLogPath;
std::atomic<bool> gStop{false};

void WriteSnapshots(std::int32_t /*parameter*/) {
    int sequence = 0;
    while (!gStop.load()) {
        ReplaceLog(gLogPath, Snapshot(++sequence, false));
        std::this_thread::sleep_for(kSnapshotPeriod);
    }
    ReplaceLog(gLogPath, Snapshot(++sequence, true));
}

void OnAddClicked() {
    const int row = gui::AppendListRow(kList);
    gui::SetListText(kList, row, 0, "行" + gui::NumberToText(++gRowsAdded));
    gui::SetListText(kList, row, 1, gui::ControlText(kFirstEdit));
}

void OnDeleteClicked() {
    const int row = gui::SelectedListRow(kList);
    if (row >= 0)
        gui::DeleteListRow(kList, row);
}

void OnTimer() {
    ++gTicks;
}

gui::WindowDescription ProbeWindow() {
    using gui::ControlKind;
    gui::WindowDescription window;
    window.id = kWindow;
    window.caption = "运行时探针";
    window.left = 100;
    window.top = 100;
    window.width = 420;
    window.height = 240;

    gui::ControlDescription list = gui::ControlAt(kList, ControlKind::ListView, 0, 0, 220, 170);
    list.columns = {{"名称", 80}, {"内容", 120}};
    gui::ControlDescription combo = gui::ControlAt(kCombo, ControlKind::ComboBox, 230, 60, 120, 20);
    combo.items = {"windows", "dx", "键鼠后台"};
    gui::ControlDescription picture =
        gui::ControlAt(kPicture, ControlKind::PictureBox, 370, 4, 32, 32);
    picture.picture = resources::kPickerCursor;
    picture.pictureSize = resources::kPickerCursorSize;
    gui::ControlDescription timer = gui::ControlAt(kTimer, ControlKind::Timer, 0, 0, 0, 0);
    timer.timerPeriod = kTimerPeriodMs;

    window.controls = {
        list,
        gui::ControlAt(kFirstEdit, ControlKind::Edit, 230, 4, 120, 20),
        gui::ControlAt(kSecondEdit, ControlKind::Edit, 230, 32, 120, 20),
        combo,
        gui::ControlAt(kAddButton, ControlKind::Button, 230, 96, 70, 24, "添加"),
        gui::ControlAt(kDeleteButton, ControlKind::Button, 310, 96, 70, 24, "删除"),
        gui::ControlAt(kLabel, ControlKind::Label, 4, 176, 300, 20, "工作线程每 100 毫秒读一次"),
        picture,
        timer,
    };
    window.events = {
        {kAddButton, gui::EventKind::Clicked, OnAddClicked},
        {kDeleteButton, gui::EventKind::Clicked, OnDeleteClicked},
        {kTimer, gui::EventKind::Timer, OnTimer},
    };
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    const char* logPath = OptionValue(argc, argv, "--log");
    if (logPath == nullptr) {
        std::fprintf(stderr, "usage: gui_runtime_probe --log <path>\n");
        return 2;
    }
    gui::LoadWindow(ProbeWindow());

    gLogPath = logPath;
    platform::Handle worker = 0;
    if (!gui::StartThread(WriteSnapshots, 0, &worker))
        return 1;
    gui::RunMessageLoop();
    gStop.store(true);
    WaitForSingleObject(reinterpret_cast<HANDLE>(worker), INFINITE);
    CloseHandle(reinterpret_cast<HANDLE>(worker));
    gui::EndProcess(0);
}
