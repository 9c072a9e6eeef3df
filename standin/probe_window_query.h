// Asking a window of another process for something without hanging the probe when that
// process is stuck: every question carries a timeout, and a silent window is a failure.
#pragma once

#include <windows.h>

#include <string>

// Handles travel as signed decimal numbers (a 64-bit handle is a sign-extended 32-bit value).
long long HwndNumber(HWND hwnd);
bool ParseHwnd(const char* text, HWND* hwnd);
bool ParseInt(const char* text, long long* value);

// SendMessageTimeoutW; false when the window did not answer in time.
bool AskWindow(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

// What the window shows as its text (WM_GETTEXT, which the system carries across processes);
// falls back to the text the system keeps for the window when it does not answer.
std::wstring WindowText(HWND hwnd);
std::wstring WindowClassName(HWND hwnd);

// Prints "probe: <what>" to stderr and returns the probe's exit code for an unreadable window.
int FailReading(const std::string& what);
