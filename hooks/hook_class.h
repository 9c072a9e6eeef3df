#pragma once
// The input-hook class. Every instance reaches its operations through one shared table and keeps
// a single field of its own; all other state is process-wide (hook_state.h), so an operation
// called on any instance acts on the same hooks and lists.
#include <cstdint>

#include "hooks/optional_argument.h"
#include "hooks/subscriber_routine.h"
#include "platform/types.h"

class HOOK类;

// Slot order is fixed: callers that know the table by position rely on it. Slots whose operations
// are not built yet hold no routine.
struct HookOperations {
    void (*Destroy)(HOOK类& self);                        // 0
    HOOK类* (*Copy)(HOOK类& self, const HOOK类& source);  // 1
    std::int32_t (*SetHotKey)(HOOK类& self, Optional<platform::Handle> window,
                              OptionalInt virtualKey, OptionalInt modifiers);         // 2
    std::int32_t (*RemoveHotKey)(HOOK类& self, OptionalInt id);                       // 3
    void (*UnhookHandle)(HOOK类& self, platform::Handle hook);                        // 4
    std::int32_t (*AddKeyboardSubscriber)(HOOK类& self, KeyboardSubscriber routine);  // 5
    void (*RemoveKeyboardHook)(HOOK类& self);                                         // 6
    std::int32_t (*AddMouseSubscriber)(HOOK类& self, MouseSubscriber routine);        // 7
    void (*RemoveMouseHook)(HOOK类& self);                                            // 8
    std::int32_t (*SetJournalSubscriber)(HOOK类& self, JournalSubscriber routine,
                                         std::int32_t message);                  // 9
    std::int32_t (*RemoveJournalSubscriber)(HOOK类& self, OptionalInt message);  // 10
    std::int32_t (*WaitForKey)(HOOK类& self);                                    // 11
    std::int32_t (*WaitForMouseButton)(HOOK类& self);                            // 12
    void (*SendKey)(HOOK类& self, std::int32_t virtualKey, OptionalInt kind);    // 13
    void (*SendKeyCombination)(HOOK类& self, std::int32_t key, std::int32_t modifier1,
                               OptionalInt modifier2, OptionalInt modifier3);  // 14
    void (*SendMouseMove)(HOOK类& self, Optional<platform::Handle> window, std::int32_t x,
                          std::int32_t y);                                       // 15
    void (*SendMouseClick)(HOOK类& self, OptionalInt button, OptionalInt kind);  // 16
    void (*PlayEvent)(HOOK类& self, platform::Handle window, std::int32_t message,
                      std::int32_t paramL, std::int32_t paramH);                         // 17
    platform::Handle (*StartJournalFilter)(HOOK类& self, std::uintptr_t filterRoutine);  // 18
};

constexpr int kHookOperationCount = 19;

class HOOK类 {
  public:
    // Making an instance does nothing else: no hook is installed and no shared state is touched.
    HOOK类();

    const HookOperations* operations;
    std::int32_t JournalHookInstalled;

    // Convenience calls through the table, for readers who know the operations by name.
    void Destroy() { operations->Destroy(*this); }
    HOOK类* Copy(const HOOK类& source) { return operations->Copy(*this, source); }
    std::int32_t AddKeyboardSubscriber(KeyboardSubscriber routine) {
        return operations->AddKeyboardSubscriber(*this, routine);
    }
    void RemoveKeyboardHook() { operations->RemoveKeyboardHook(*this); }
    std::int32_t AddMouseSubscriber(MouseSubscriber routine) {
        return operations->AddMouseSubscriber(*this, routine);
    }
    void RemoveMouseHook() { operations->RemoveMouseHook(*this); }
};

// The class's one operations table.
const HookOperations& HookClassOperations();

// Sets up the process-wide state; called once at start-up, before any operation.
void InitHookGlobals();
// Frees it; called once at exit, after the application's instance was destroyed.
void FreeHookGlobals();

// The screen point of the low-level mouse event that the mouse subscribers are being called for
// (the latest one otherwise). The system calls the hook before it moves the pointer, so inside a
// mouse subscriber the cursor position is still the one of the event before; this is where the
// pointer goes.
platform::Point MouseEventPoint();

// The low-level hook procedures that the additions install.
std::intptr_t ORVANTA_CALLBACK KeyboardHookProc(int code, std::uintptr_t message,
                                                std::intptr_t record);
std::intptr_t ORVANTA_CALLBACK MouseHookProc(int code, std::uintptr_t message,
                                             std::intptr_t record);
