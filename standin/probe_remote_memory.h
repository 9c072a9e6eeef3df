// A scratch buffer inside another process. List-view messages take pointers that the system
// does not carry across processes, so the structure and its text buffer must live where the
// list view can write to them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

class RemoteMemory {
  public:
    // Opens the process that owns `window` and reserves `size` bytes there.
    RemoteMemory(HWND window, size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    // Empty when ready, otherwise why not.
    const std::string& Error() const { return error_; }

    // The address inside the other process, to be passed in a message.
    LPARAM Address(size_t offset) const;
    bool Write(size_t offset, const void* data, size_t size);
    bool Read(size_t offset, void* data, size_t size);

  private:
    HANDLE process_ = nullptr;
    char* base_ = nullptr;
    size_t size_ = 0;
    std::string error_;
};
