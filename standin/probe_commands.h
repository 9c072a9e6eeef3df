// The probe's commands; each prints its JSON and returns the process exit code
// (0 done, 1 the window or process could not be read).
#pragma once

#include <windows.h>

#include <string>

int ListWindowsOfProcess(DWORD pid);
int DescribeOneWindow(HWND hwnd);
int DescribeWindowAt(POINT screen_point);
int DescribeFocus();
int CloseWindowPolitely(HWND hwnd);
int ReadListView(HWND list_view);
int SelectListViewRow(HWND list_view, int row);
int ReadComboBox(HWND combo_box);
int ListProcessIds(const std::wstring& exe_name);
int DescribeCodePages();
