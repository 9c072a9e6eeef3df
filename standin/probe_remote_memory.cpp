#include "probe_remote_memory.h"

#include <cstdint>

namespace {

bool IsWow64(HANDLE process) {
    BOOL wow64 = FALSE;
    return IsWow64Process(process, &wow64) && wow64;
}

}  // namespace

RemoteMemory::RemoteMemory(HWND window, size_t size) : size_(size) {
    DWORD pid = 0;
    if (GetWindowThreadProcessId(window, &pid) == 0) {
        error_ = "not a window";
        return;
    }
    process_ = OpenProcess(
        PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION,
        FALSE, pid);
    if (process_ == nullptr) {
        error_ = "cannot open process " + std::to_string(pid) + " (error " +
                 std::to_string(GetLastError()) + ")";
        return;
    }
    // The structures are laid out as this build of the probe sees them, so the owner must
    // have the same pointer size.
    if (IsWow64(process_) != IsWow64(GetCurrentProcess())) {
        error_ = "the window's process has a different pointer size than the probe";
        return;
    }
    base_ = static_cast<char*>(
        VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (base_ == nullptr) {
        error_ = "VirtualAllocEx failed (error " + std::to_string(GetLastError()) + ")";
    }
}

RemoteMemory::~RemoteMemory() {
    if (base_ != nullptr) {
        VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
    }
    if (process_ != nullptr) {
        CloseHandle(process_);
    }
}

LPARAM RemoteMemory::Address(size_t offset) const {
    return static_cast<LPARAM>(reinterpret_cast<intptr_t>(base_ + offset));
}

bool RemoteMemory::Write(size_t offset, const void* data, size_t size) {
    SIZE_T written = 0;
    return offset + size <= size_ &&
           WriteProcessMemory(process_, base_ + offset, data, size, &written) && written == size;
}

bool RemoteMemory::Read(size_t offset, void* data, size_t size) {
    SIZE_T read = 0;
    return offset + size <= size_ &&
           ReadProcessMemory(process_, base_ + offset, data, size, &read) && read == size;
}
