#include "app/program_start.h"

#include "app/app_globals.h"
#include "app/main_window.h"
#include "hooks/hook_class.h"
#include "platform/gui_runtime.h"

void ConstructGlobals() {
    InitAppGlobals();
    InitHookGlobals();
}

void ExitCleanup() {
    FreeAppGlobals();
    FreeHookGlobals();
}

void ProgramStart() {
    ConstructGlobals();
    gui::RegisterExitRoutine(ExitCleanup);
    gui::LoadWindow(MainWindowDescription());
    gui::RunMessageLoop();
    gui::EndProcess(0);
}
