#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui_runtime.h"

namespace gui {

namespace {

class OwnedFile {
  public:
    explicit OwnedFile(HANDLE file) : file_(file) {}
    OwnedFile(const OwnedFile&) = delete;
    OwnedFile& operator=(const OwnedFile&) = delete;
    ~OwnedFile() { Close(); }

    bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return file_; }
    bool Close() {
        if (!IsOpen())
            return true;
        const bool closed = CloseHandle(file_) != 0;
        file_ = INVALID_HANDLE_VALUE;
        return closed;
    }

  private:
    HANDLE file_;
};

}  // namespace

std::string ProgramDirectory() {
    // Paths may be longer than MAX_PATH; grow until the whole name fits.
    std::vector<char> name(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return std::string();
        if (length < name.size()) {
            const std::string path(name.data(), length);
            const std::size_t slash = path.find_last_of("\\/");
            return slash == std::string::npos ? std::string() : path.substr(0, slash);
        }
        name.resize(name.size() * 2);
    }
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WriteWholeFile(const std::string& path, const unsigned char* bytes, std::size_t size) {
    OwnedFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        return false;
    std::size_t written = 0;
    while (written < size) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - written, 1 << 20));
        DWORD done = 0;
        if (!::WriteFile(file.Get(), bytes + written, chunk, &done, nullptr) || done == 0)
            return false;
        written += done;
    }
    // The bytes must be on disk before the caller moves the file into place.
    return FlushFileBuffers(file.Get()) != 0 && file.Close();
}

bool RenameFile(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

bool RemoveFile(const std::string& path) {
    return DeleteFileA(path.c_str()) != 0;
}

bool SetFileAttributesOf(const std::string& path, std::uint32_t attributes) {
    return SetFileAttributesA(path.c_str(), attributes) != 0;
}

}  // namespace gui
