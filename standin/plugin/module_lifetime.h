// What keeps the plug-in's DLL loaded: live objects, class factory references and
// IClassFactory::LockServer locks all count, so DllCanUnloadNow says yes only when none is left.
#pragma once

#include <windows.h>

void AddModuleReference();
void ReleaseModuleReference();

// The DLL's own module, for the path that registration writes.
HMODULE PluginModule();
