#pragma once
// The gdi32 routines that app/ calls, under their own names.
#include <cstdint>

#include "platform/types.h"

namespace platform {

int SetROP2(Handle dc, int mixMode);
Handle CreatePen(int style, int width, std::uint32_t colour);
Handle SelectObject(Handle dc, Handle object);
int Rectangle(Handle dc, int left, int top, int right, int bottom);
int DeleteObject(Handle object);

}  // namespace platform
