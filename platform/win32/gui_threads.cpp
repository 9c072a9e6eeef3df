#include <windows.h>

#include <objbase.h>

#include <memory>

#include "platform/gui_runtime.h"

namespace gui {

namespace {

struct ThreadStart {
    ThreadRoutine routine;
    std::int32_t parameter;
};

DWORD WINAPI RunThread(void* argument) {
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    start->routine(start->parameter);
    if (SUCCEEDED(com))
        CoUninitialize();
    return 0;
}

}  // namespace

bool StartThread(ThreadRoutine routine, std::int32_t parameter, platform::Handle* handle) {
    if (handle != nullptr)
        *handle = 0;
    auto start = std::make_unique<ThreadStart>(ThreadStart{routine, parameter});
    HANDLE thread = CreateThread(nullptr, 0, RunThread, start.get(), 0, nullptr);
    if (thread == nullptr)
        return false;
    start.release();  // the thread owns it now
    if (handle != nullptr)
        *handle = reinterpret_cast<platform::Handle>(thread);
    else
        CloseHandle(thread);
    return true;
}

}  // namespace gui
