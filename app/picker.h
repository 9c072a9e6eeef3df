#pragma once
// The window picker: dragging from 图片框1 outlines the window under the pointer at every tick
// and lists the last one on release.
#include "platform/types.h"

// Draws a red outline around the window for a moment, straight onto the screen, and takes it away
// again by drawing it a second time under an inverting mix.
void FlashWindowFrame(platform::Handle window);
