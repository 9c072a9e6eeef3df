// The engine's one export.
#include <windows.h>

#include <atomic>

#include "skin/engine.h"
#include "skin/skin_format.h"

namespace {

// The thread whose windows wear the skin: the first that attached one.
std::atomic<DWORD> gSkinnedThread{0};

// Hooks and window procedures of this library stay installed for the rest of the process, so it
// must never be unloaded under them, whatever the program does with its handle.
void PinThisLibrary() {
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCSTR>(&PinThisLibrary), &self);
}

}  // namespace

// Reads the skin from the caller's bytes, which are freed once this returns, and skins the
// calling thread's windows with it. Returns 1 when a skin was applied, 0 when the bytes are
// missing or not a valid skin, or when another thread already holds the skin; nothing changes
// then. The password and the three numbers are accepted and not used.
extern "C" int WINAPI SkinH_AttachRes(const unsigned char* bytes, int length, const char* password,
                                      int, int, int) {
    (void)password;
    if (bytes == nullptr || length <= 0)
        return 0;
    skin::Skin skin;
    if (!skin::ReadSkin(bytes, static_cast<std::size_t>(length), &skin))
        return 0;
    // The theme and the skinned windows belong to one thread; a second thread would paint with
    // objects the first may be replacing.
    const DWORD thread = GetCurrentThreadId();
    DWORD owner = 0;
    const bool first = gSkinnedThread.compare_exchange_strong(owner, thread);
    if (!first && owner != thread)
        return 0;
    if (!engine::InstallTheme(skin))
        return 0;
    if (first) {
        PinThisLibrary();
        engine::SkinThread(thread);
    }
    return 1;
}
