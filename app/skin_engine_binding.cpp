#include <atomic>

#include "app/skin_setup.h"
#include "platform/kernel32.h"

namespace {

std::atomic<SkinAttachRoutine> gSkinAttach{nullptr};

}  // namespace

// By full path only: a bare name would let the system's search order (the current directory
// among others) find some other "SkinH_EL.dll" whenever the program's own could not be written.
SkinAttachRoutine BoundSkinAttach() {
    if (SkinAttachRoutine bound = gSkinAttach.load())
        return bound;
    const std::string path = SkinEngineLibraryPath();
    const platform::Handle library =
        platform::LoadLibraryExA(path.c_str(), 0, platform::kLoadWithAlteredSearchPath);
    if (library == 0)
        return nullptr;
    auto routine =
        reinterpret_cast<SkinAttachRoutine>(platform::GetProcAddress(library, "SkinH_AttachRes"));
    gSkinAttach.store(routine);
    return routine;
}

void ForgetSkinEngineBinding() {
    gSkinAttach.store(nullptr);
}
