#pragma once
// The operations of the table that build keyboard and mouse input on the event player.
#include <cstdint>

#include "hooks/hook_class.h"

void SendKey(HOOK类& self, std::int32_t virtualKey, OptionalInt kind);
void SendKeyCombination(HOOK类& self, std::int32_t key, std::int32_t modifier1,
                        OptionalInt modifier2, OptionalInt modifier3);
void SendMouseMove(HOOK类& self, Optional<platform::Handle> window, std::int32_t x, std::int32_t y);
void SendMouseClick(HOOK类& self, OptionalInt button, OptionalInt kind);
