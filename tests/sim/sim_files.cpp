// Files and libraries on the simulated desktop. Every operation is logged with its path, so that
// tests see what was written, moved and loaded, and from where.
#include "tests/sim/sim_files.h"

#include <map>
#include <mutex>

#include "platform/gui_runtime.h"
#include "platform/kernel32.h"
#include "tests/sim/sim_state.h"

namespace sim {

namespace {

// Content plus an attribute word; WriteWholeFile always stores attributes 0.
struct File {
    FileBytes bytes;
    std::uint32_t attributes = 0;
};

// Its image is compared byte for byte with a file's content when that file is loaded.
struct Library {
    FileBytes image;
    std::vector<Export> exports;
};

struct FileSystem {
    std::mutex lock;
    std::map<std::string, File> files;
    // -1 means no write failure is pending. Any other value is a one-shot limit that the next
    // write uses up.
    long long failWriteAfter = -1;
    bool readOnly = false;
    int failingRenames = 0;
    std::vector<Library> libraries;
    // Loaded modules by handle: the index of their library.
    std::map<platform::Handle, std::size_t> modules;
    // Handles are pre-incremented, so the first loaded module gets this start value plus one.
    platform::Handle nextModule = 0x70000000;
};

FileSystem& Disk() {
    static FileSystem disk;
    return disk;
}

}  // namespace

// Restores each field to the value it had when first built.
void ResetFiles() {
    FileSystem& disk = Disk();
    std::lock_guard<std::mutex> guard(disk.lock);
    disk.files.clear();
    disk.failWriteAfter = -1;
    disk.readOnly = false;
    disk.failingRenames = 0;
    disk.libraries.clear();
    disk.modules.clear();
    disk.nextModule = 0x70000000;
}

// Replaces any file already at the path, and is not logged. Paths match as exact strings, so case
// or separator differences make distinct files.
void PutFile(const std::string& path, const FileBytes& bytes, std::uint32_t attributes) {
    std::lock_guard<std::mutex> guard(Disk().lock);
    Disk().files[path] = File{bytes, attributes};
}

bool HasFile(const std::string& path) {
    std::lock_guard<std::mutex> guard(Disk().lock);
    return Disk().files.count(path) != 0;
}

FileBytes ContentOf(const std::string& path) {
    std::lock_guard<std::mutex> guard(Disk().lock);
    auto found = Disk().files.find(path);
    return found == Disk().files.end() ? FileBytes() : found->second.bytes;
}

std::uint32_t AttributesOf(const std::string& path) {
    std::lock_guard<std::mutex> guard(Disk().lock);
    auto found = Disk().files.find(path);
    return found == Disk().files.end() ? 0 : found->second.attributes;
}

std::vector<std::string> FilePaths() {
    std::lock_guard<std::mutex> guard(Disk().lock);
    std::vector<std::string> paths;
    for (const auto& entry : Disk().files)
        paths.push_back(entry.first);
    return paths;
}

// Only the latest call counts: a second call before any write replaces the first limit.
void FailNextWriteAfter(std::size_t bytes) {
    std::lock_guard<std::mutex> guard(Disk().lock);
    Disk().failWriteAfter = static_cast<long long>(bytes);
}

void MakeDiskReadOnly() {
    std::lock_guard<std::mutex> guard(Disk().lock);
    Disk().readOnly = true;
}

void FailNextRenames(int n) {
    std::lock_guard<std::mutex> guard(Disk().lock);
    // Sets the count instead of adding to it.
    Disk().failingRenames = n;
}

void RegisterLibraryImage(const FileBytes& image, const std::vector<Export>& exports) {
    std::lock_guard<std::mutex> guard(Disk().lock);
    // When two registered images are equal, LoadLibraryExA binds to the first one registered.
    Disk().libraries.push_back(Library{image, exports});
}

}  // namespace sim

namespace gui {

std::string ProgramDirectory() {
    sim::Log("ProgramDirectory");
    return sim::kProgramDirectory;
}

bool FileExists(const std::string& path) {
    sim::Log("FileExists " + path);
    return sim::HasFile(path);
}

// Logs before taking the disk lock. A read-only disk stores nothing and returns false without
// using up a pending write failure.
bool WriteWholeFile(const std::string& path, const unsigned char* bytes, std::size_t size) {
    sim::Log("WriteWholeFile " + path + " " + std::to_string(size));
    sim::FileSystem& disk = sim::Disk();
    std::lock_guard<std::mutex> guard(disk.lock);
    if (disk.readOnly)
        return false;
    std::size_t stored = size;
    const bool failing = disk.failWriteAfter >= 0;
    // Example: after FailNextWriteAfter(4), a 10-byte write stores 4 bytes and returns false. A
    // 3-byte write stores all 3 bytes and still returns false.
    if (failing && static_cast<std::size_t>(disk.failWriteAfter) < size)
        stored = static_cast<std::size_t>(disk.failWriteAfter);
    disk.failWriteAfter = -1;
    // Overwrites any existing file and resets its attributes to 0.
    disk.files[path] = sim::File{sim::FileBytes(bytes, bytes + stored), 0};
    return !failing;
}

bool RenameFile(const std::string& from, const std::string& to) {
    sim::Log("RenameFile " + from + " " + to);
    sim::FileSystem& disk = sim::Disk();
    std::lock_guard<std::mutex> guard(disk.lock);
    // An injected failure is used up first, even for a rename that would have failed anyway.
    if (disk.failingRenames > 0) {
        --disk.failingRenames;
        return false;
    }
    auto source = disk.files.find(from);
    // Fails when the source is missing or the target exists, so a rename never overwrites a file.
    // Renaming a path to itself therefore fails. Attributes move with the content.
    if (source == disk.files.end() || disk.files.count(to) != 0)
        return false;
    disk.files[to] = source->second;
    disk.files.erase(source);
    return true;
}

bool RemoveFile(const std::string& path) {
    sim::Log("RemoveFile " + path);
    std::lock_guard<std::mutex> guard(sim::Disk().lock);
    // False when nothing was at the path.
    return sim::Disk().files.erase(path) != 0;
}

bool SetFileAttributesOf(const std::string& path, std::uint32_t attributes) {
    sim::Log("SetFileAttributesOf " + path + " " + std::to_string(attributes));
    std::lock_guard<std::mutex> guard(sim::Disk().lock);
    auto found = sim::Disk().files.find(path);
    if (found == sim::Disk().files.end())
        return false;
    found->second.attributes = attributes;
    return true;
}

}  // namespace gui

namespace platform {

Handle LoadLibraryExA(const char* fileName, Handle file, std::uint32_t flags) {
    sim::Log(std::string("LoadLibraryExA ") + fileName + " " + std::to_string(file) + " " +
             std::to_string(flags));
    sim::FileSystem& disk = sim::Disk();
    std::lock_guard<std::mutex> guard(disk.lock);
    // The file handle and flags only reach the log. The file is found by exact path and matched by
    // whole content against each registered image.
    auto found = disk.files.find(fileName);
    if (found == disk.files.end())
        return 0;
    for (std::size_t i = 0; i < disk.libraries.size(); ++i) {
        if (disk.libraries[i].image == found->second.bytes) {
            // Each successful load gets a new handle, so loading the same file twice gives two
            // handles.
            const Handle module = ++disk.nextModule;
            disk.modules[module] = i;
            return module;
        }
    }
    return 0;
}

LibraryRoutine GetProcAddress(Handle module, const char* procedureName) {
    sim::Log(std::string("GetProcAddress ") + std::to_string(module) + " " + procedureName);
    sim::FileSystem& disk = sim::Disk();
    std::lock_guard<std::mutex> guard(disk.lock);
    // An unknown handle gives nullptr; names match exactly and case-sensitively, and the first
    // export with that name wins.
    auto found = disk.modules.find(module);
    if (found == disk.modules.end())
        return nullptr;
    for (const sim::Export& entry : disk.libraries[found->second].exports)
        if (entry.name == procedureName)
            return entry.routine;
    return nullptr;
}

}  // namespace platform
