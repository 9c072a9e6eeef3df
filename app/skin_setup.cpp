#include "app/skin_setup.h"

#include <algorithm>
#include <memory>

#include "platform/gui_runtime.h"
#include "platform/kernel32.h"
#include "resources/skin_files.h"

const char* const kSkinEngineFileName = "SkinH_EL.dll";

std::string SkinEngineLibraryPath() {
    return gui::ProgramDirectory() + "\\" + kSkinEngineFileName;
}

// Written beside the final name and moved into place whole, so that a write that stops part-way
// never leaves a truncated library that every later start would find and trust. The process id
// keeps two starts at the same moment from writing into one temporary file.
void ExtractSkinEngineLibrary() {
    const std::string path = SkinEngineLibraryPath();
    if (gui::FileExists(path))
        return;
    const std::string temporary =
        path + "." + gui::NumberToText(static_cast<std::int32_t>(platform::GetCurrentProcessId())) +
        ".tmp";
    const resources::CarriedFile& image = resources::SkinEngineImage;
    if (!gui::WriteWholeFile(temporary, image.bytes, image.size) ||
        !gui::RenameFile(temporary, path)) {
        gui::RemoveFile(temporary);
        return;
    }
    gui::SetFileAttributesOf(path, gui::kFileAttributeHidden);
}

void ApplyEmbeddedSkin(std::int32_t number) {
    ExtractSkinEngineLibrary();
    std::unique_ptr<unsigned char[]> buffer;
    std::int32_t length = 0;
    if (number >= 1 && number <= resources::kSkinFileCount) {
        const resources::CarriedFile& file = resources::SkinFiles[number - 1];
        buffer.reset(new unsigned char[file.size]);
        std::copy(file.bytes, file.bytes + file.size, buffer.get());
        length = static_cast<std::int32_t>(file.size);
    }
    // Without the engine the tool runs unskinned, as it would on a system without skins.
    if (SkinAttachRoutine attach = BoundSkinAttach())
        attach(buffer.get(), length, "", 0, 0, 0);
}
