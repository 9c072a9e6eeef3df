#pragma once
// The process's start routine and the clean-up that runs as it ends.

// Builds the globals, shows the main window, serves it until it closes and ends the process with
// exit code 0.
void ProgramStart();
void ConstructGlobals();
void ExitCleanup();
