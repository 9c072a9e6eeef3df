// Turns the messages a stand-in target window receives into one log line each, so an
// end-to-end test can tell exactly what Orvanta delivered to a window it mirrors into.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

// The name a log line uses for a message: "WM_KEYDOWN", or "0x0401" when the table has none.
std::string MessageName(UINT message);

// One line without its newline: "<index> <NAME> <wParam> ..." (see target_windows.cpp).
std::string FormatMessageLine(int window_index, HWND hwnd, UINT message, WPARAM wparam,
                              LPARAM lparam);

// An append-only log that reaches the disk line by line, because the test reads it while the
// stand-in is still running.
class MessageLog {
  public:
    MessageLog() = default;
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    bool Open(const std::string& path);
    void Append(const std::string& line);

  private:
    FILE* file_ = nullptr;
};
