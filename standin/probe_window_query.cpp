#include "probe_window_query.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
const UINT kAnswerTimeoutMs = 3000;
}

long long HwndNumber(HWND hwnd) {
    return static_cast<long long>(reinterpret_cast<intptr_t>(hwnd));
}

bool ParseInt(const char* text, long long* value) {
    char* end = nullptr;
    errno = 0;
    *value = strtoll(text, &end, 0);
    return errno == 0 && end != text && *end == '\0';
}

bool ParseHwnd(const char* text, HWND* hwnd) {
    long long number = 0;
    if (!ParseInt(text, &number)) {
        return false;
    }
    *hwnd = reinterpret_cast<HWND>(static_cast<intptr_t>(number));
    return true;
}

bool AskWindow(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(hwnd, message, wparam, lparam, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                            kAnswerTimeoutMs, &answer) == 0) {
        return false;
    }
    *result = static_cast<LRESULT>(answer);
    return true;
}

std::wstring WindowText(HWND hwnd) {
    LRESULT length = 0;
    if (AskWindow(hwnd, WM_GETTEXTLENGTH, 0, 0, &length) && length >= 0) {
        std::vector<wchar_t> buffer(static_cast<size_t>(length) + 2, L'\0');
        LRESULT copied = 0;
        if (AskWindow(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                      &copied)) {
            return std::wstring(buffer.data());
        }
    }
    wchar_t kept[1024] = L"";
    InternalGetWindowText(hwnd, kept, static_cast<int>(sizeof kept / sizeof kept[0]));
    return kept;
}

std::wstring WindowClassName(HWND hwnd) {
    wchar_t name[256] = L"";
    GetClassNameW(hwnd, name, static_cast<int>(sizeof name / sizeof name[0]));
    return name;
}

int FailReading(const std::string& what) {
    fprintf(stderr, "probe: %s\n", what.c_str());
    return 1;
}
