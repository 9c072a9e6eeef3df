#pragma once
// The operations of the table that subscribe to and remove the low-level keyboard and mouse hooks.
#include <cstdint>

#include "hooks/hook_class.h"

std::int32_t AddKeyboardSubscriber(HOOK类& self, KeyboardSubscriber routine);
void RemoveKeyboardHook(HOOK类& self);
std::int32_t AddMouseSubscriber(HOOK类& self, MouseSubscriber routine);
void RemoveMouseHook(HOOK类& self);
