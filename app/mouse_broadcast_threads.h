#pragma once
// The bodies of the mouse broadcast threads. Each gets its event's ticket as its parameter, waits
// for its turn, holds the records current at that moment while it calls them, and passes the turn
// on.
#include <cstdint>

void MoveToThread(std::int32_t ticket);
void LeftDownThread(std::int32_t ticket);
void LeftUpThread(std::int32_t ticket);
void RightDownThread(std::int32_t ticket);
void RightUpThread(std::int32_t ticket);
