#include "hooks/hook_class.h"
#include "hooks/hook_state.h"
#include "hooks/input_synthesis.h"
#include "hooks/input_waits.h"
#include "hooks/journal_playback.h"
#include "hooks/low_level_hooks.h"

namespace {

void Destroy(HOOK类& self) {
    if (gHook.KeyboardHook != 0)
        self.operations->RemoveKeyboardHook(self);
    if (gHook.MouseHook != 0)
        self.operations->RemoveMouseHook(self);
    if (self.JournalHookInstalled != 0 && self.operations->RemoveJournalSubscriber != nullptr)
        self.operations->RemoveJournalSubscriber(self, OptionalInt());
}

HOOK类* Copy(HOOK类& /*self*/, const HOOK类& source) {
    HOOK类* copy = new HOOK类();
    copy->operations = source.operations;
    copy->JournalHookInstalled = source.JournalHookInstalled;
    return copy;
}

const HookOperations kOperations = [] {
    HookOperations table{};
    table.Destroy = Destroy;
    table.Copy = Copy;
    table.AddKeyboardSubscriber = AddKeyboardSubscriber;
    table.RemoveKeyboardHook = RemoveKeyboardHook;
    table.AddMouseSubscriber = AddMouseSubscriber;
    table.RemoveMouseHook = RemoveMouseHook;
    table.WaitForKey = WaitForKey;
    table.WaitForMouseButton = WaitForMouseButton;
    table.SendKey = SendKey;
    table.SendKeyCombination = SendKeyCombination;
    table.SendMouseMove = SendMouseMove;
    table.SendMouseClick = SendMouseClick;
    table.PlayEvent = PlayEvent;
    return table;
}();

}  // namespace

HOOK类::HOOK类() : operations(&kOperations), JournalHookInstalled(0) {}

const HookOperations& HookClassOperations() {
    return kOperations;
}

void InitHookGlobals() {
    gHook.KeyboardSubscribers = new std::vector<SubscriberRoutine>();
    gHook.MouseSubscribers = new std::vector<SubscriberRoutine>();
    InitPlaybackGlobals();
}

void FreeHookGlobals() {
    delete gHook.KeyboardSubscribers;
    gHook.KeyboardSubscribers = nullptr;
    delete gHook.MouseSubscribers;
    gHook.MouseSubscribers = nullptr;
    FreePlaybackGlobals();
}
