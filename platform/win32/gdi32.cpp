#include "platform/gdi32.h"

#include <windows.h>

namespace platform {

int SetROP2(Handle dc, int mixMode) {
    return ::SetROP2(reinterpret_cast<HDC>(dc), mixMode);
}

Handle CreatePen(int style, int width, std::uint32_t colour) {
    return reinterpret_cast<Handle>(::CreatePen(style, width, colour));
}

Handle SelectObject(Handle dc, Handle object) {
    return reinterpret_cast<Handle>(
        ::SelectObject(reinterpret_cast<HDC>(dc), reinterpret_cast<HGDIOBJ>(object)));
}

int Rectangle(Handle dc, int left, int top, int right, int bottom) {
    return ::Rectangle(reinterpret_cast<HDC>(dc), left, top, right, bottom);
}

int DeleteObject(Handle object) {
    return ::DeleteObject(reinterpret_cast<HGDIOBJ>(object));
}

}  // namespace platform
