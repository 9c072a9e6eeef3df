#include <windows.h>

#include <objbase.h>

#include "app/program_start.h"

// ProgramStart ends the process itself; the return is only there for the signature's sake.
int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*showCommand*/) {
    // The plug-in objects are made on this thread and called from worker threads. With every
    // thread in the one multithreaded apartment, a reference is valid on all of them whatever
    // threading model the plug-in's server registered: COM places an apartment-bound server in a
    // host apartment of its own and hands out a proxy that any thread here may call.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ProgramStart();
    return 0;
}
