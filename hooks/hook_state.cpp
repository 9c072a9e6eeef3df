#include "hooks/hook_state.h"

HookGlobals gHook;
