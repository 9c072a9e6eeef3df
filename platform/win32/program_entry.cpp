#include <windows.h>

#include "app/program_start.h"

// ProgramStart ends the process itself; the return is only there for the signature's sake.
int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*showCommand*/) {
    ProgramStart();
    return 0;
}
