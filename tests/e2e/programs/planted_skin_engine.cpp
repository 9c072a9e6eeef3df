// A stranger's "SkinH_EL.dll", planted where the system's library search would look but the tool
// must not: loading it leaves a marker file beside it, so a test can tell that it was loaded.
#include <windows.h>

#include <string>

namespace {

void LeaveMarker(HINSTANCE self) {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
    std::string marker(path, length);
    marker = marker.substr(0, marker.find_last_of('\\') + 1) + "planted_engine_loaded.txt";
    HANDLE file = CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, "loaded\n", 7, &written, nullptr);
        CloseHandle(file);
    }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        LeaveMarker(self);
    return TRUE;
}

extern "C" int WINAPI SkinH_AttachRes(const unsigned char*, int, const char*, int, int, int) {
    return 1;
}
