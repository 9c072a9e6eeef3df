#pragma once
// The simulated desktop's file system and library loader: files by exact path, writes and moves
// that a test can make fail, and libraries whose image a test names with the routines it exports.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kernel32.h"
#include "tests/sim/sim_process.h"

namespace sim {

using FileBytes = std::vector<unsigned char>;

// The program's directory as the GUI run time gives it.
constexpr const char* kProgramDirectory = "C:\\Orvanta";

// Back to an empty disk with no libraries and no injected failures (part of Reset()).
void ResetFiles();

void PutFile(const std::string& path, const FileBytes& bytes, std::uint32_t attributes = 0);
bool HasFile(const std::string& path);
FileBytes ContentOf(const std::string& path);
std::uint32_t AttributesOf(const std::string& path);
std::vector<std::string> FilePaths();

// The next write stores only its first `bytes` bytes and then fails, as a full disk does.
void FailNextWriteAfter(std::size_t bytes);
// Creating files fails from now on, as in a folder the user may not write to.
void MakeDiskReadOnly();
void FailNextRenames(int n);

// A file whose content equals image loads as a library exporting these routines; any other file
// fails to load.
struct Export {
    std::string name;
    platform::LibraryRoutine routine;
};
void RegisterLibraryImage(const FileBytes& image, const std::vector<Export>& exports);

}  // namespace sim
