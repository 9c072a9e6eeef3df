// Facts about processes rather than windows: which Windows pids run an exe (the Linux pid of
// a Wine program is not its Windows pid), and which code pages the session runs with.
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <vector>

#include "probe_commands.h"
#include "probe_json.h"

int ListProcessIds(const std::wstring& exe_name) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "probe: CreateToolhelp32Snapshot failed (%lu)\n", GetLastError());
        return 1;
    }
    std::vector<std::string> pids;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (lstrcmpiW(entry.szExeFile, exe_name.c_str()) == 0) {
            pids.push_back(std::to_string(entry.th32ProcessID));
        }
    }
    CloseHandle(snapshot);
    PrintLine(JsonObject().Text("name", exe_name).Raw("pids", JsonArray(pids)).Str());
    return 0;
}

int DescribeCodePages() {
    wchar_t locale[LOCALE_NAME_MAX_LENGTH] = L"";
    GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH);
    PrintLine(JsonObject()
                  .Number("acp", GetACP())
                  .Number("oemcp", GetOEMCP())
                  .Text("locale", locale)
                  .Str());
    return 0;
}
