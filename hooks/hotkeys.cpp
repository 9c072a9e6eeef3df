#include "hooks/hotkeys.h"

#include <cstdint>

#include "hooks/hook_state.h"
#include "platform/user32.h"

namespace {

void ReleaseAll() {
    for (const HotKeyRecord& record : *gHook.HotKeyList)
        platform::UnregisterHotKey(record.Window, record.HotKeyId);
    gHook.HotKeyList->clear();
    platform::SetWindowLongPtrA(gHook.SubclassedWindow, platform::kGwlpWndProc,
                                gHook.PreviousWindowProc);
}

}  // namespace

// A new registration takes every earlier one for the same combination over, for any window. Only
// the first registration into an empty list subclasses its window; a window that cannot be
// subclassed (window 0 among them) leaves 0 as the previous procedure and keeps its own.
std::int32_t SetHotKey(HOOK类& /*self*/, Optional<platform::Handle> window, OptionalInt virtualKey,
                       OptionalInt modifiers) {
    for (HotKeyRecord& record : *gHook.HotKeyList) {
        if (record.VirtualKey == virtualKey.value && record.Modifiers == modifiers.value) {
            record.VirtualKey = kReleasedVirtualKey;
            platform::UnregisterHotKey(record.Window, record.HotKeyId);
        }
    }
    const std::int32_t id = gHook.LastHotKeyId + 1;
    if (platform::RegisterHotKey(window.value, id, static_cast<std::uint32_t>(modifiers.value),
                                 static_cast<std::uint32_t>(virtualKey.value)) == 0)
        return 0;
    gHook.LastHotKeyId = id;
    gHook.HotKeyList->push_back(HotKeyRecord{window.value, modifiers.value, virtualKey.value, id});
    if (gHook.HotKeyList->size() == 1) {
        gHook.SubclassedWindow = window.value;
        gHook.PreviousWindowProc =
            platform::SetWindowLongPtrA(window.value, platform::kGwlpWndProc,
                                        reinterpret_cast<std::intptr_t>(HotKeyWindowProc));
    }
    return id;
}

// Releasing one hotkey keeps its record and the subclassed window; only a release of all empties
// the list and gives the window its procedure back, while the ids keep counting on.
std::int32_t RemoveHotKey(HOOK类& /*self*/, OptionalInt id) {
    if (id.value == 0) {
        ReleaseAll();
        return 1;
    }
    for (HotKeyRecord& record : *gHook.HotKeyList) {
        if (record.HotKeyId == id.value) {
            record.VirtualKey = kReleasedVirtualKey;
            return platform::UnregisterHotKey(record.Window, id.value) != 0 ? 1 : 0;
        }
    }
    return 0;
}

std::intptr_t ORVANTA_CALLBACK HotKeyWindowProc(platform::Handle window, std::uint32_t message,
                                                std::uintptr_t wParam, std::intptr_t lParam) {
    const std::uint32_t handedOn = message == kHotKeyMessage ? ForwardedHotKeyMessage : message;
    return platform::CallWindowProcA(gHook.PreviousWindowProc, window, handedOn, wParam, lParam);
}
