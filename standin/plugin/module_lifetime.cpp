#include "module_lifetime.h"

#include <atomic>

namespace {

std::atomic<long> gModuleReferences{0};
HMODULE gPluginModule = nullptr;

}  // namespace

void AddModuleReference() {
    gModuleReferences.fetch_add(1);
}

void ReleaseModuleReference() {
    gModuleReferences.fetch_sub(1);
}

HMODULE PluginModule() {
    return gPluginModule;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        gPluginModule = instance;
        // The plug-in keeps no per-thread state, so thread start and end need not wake it.
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return gModuleReferences.load() == 0 ? S_OK : S_FALSE;
}
