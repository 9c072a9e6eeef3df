#pragma once
// The bodies of the mouse broadcast threads. Each gets its event's ticket as its parameter, holds
// the records current when it starts while it calls them, each in its turn, and then ends its
// turn.
#include <cstdint>

void MoveToThread(std::int32_t ticket);
void LeftDownThread(std::int32_t ticket);
void LeftUpThread(std::int32_t ticket);
void RightDownThread(std::int32_t ticket);
void RightUpThread(std::int32_t ticket);
