#pragma once
// Plain integer forms of the platform's values, so that hooks/ and app/ can be built and tested
// without the platform's own headers.
#include <cstddef>
#include <cstdint>

// Routines the system calls back, and subscriber routines that clean their own arguments, use the
// platform's callee-cleans convention; it only differs from the default on 32-bit x86.
#if defined(__i386__)
#define ORVANTA_CALLBACK __attribute__((stdcall))
#else
#define ORVANTA_CALLBACK
#endif

namespace platform {

// Window, hook, module, device-context and GDI-object handles: pointer-sized on every width.
using Handle = std::intptr_t;

// A hook procedure as the system calls it: code, message number, address of the event record.
using HookProcedure = std::intptr_t(ORVANTA_CALLBACK*)(int code, std::uintptr_t wParam,
                                                       std::intptr_t lParam);

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The system's low-level keyboard event record, field for field.
struct KeyboardLowLevelRecord {
    std::uint32_t vkCode = 0;
    std::uint32_t scanCode = 0;
    std::uint32_t flags = 0;
    std::uint32_t time = 0;
    std::uintptr_t dwExtraInfo = 0;
};

// The system's low-level mouse event record, field for field.
struct MouseLowLevelRecord {
    Point pt;
    std::uint32_t mouseData = 0;
    std::uint32_t flags = 0;
    std::uint32_t time = 0;
    std::uintptr_t dwExtraInfo = 0;
};

// The system's journal event record, field for field: the journal-playback hook hands one to the
// system and the journal-record hook receives them. Five 32-bit fields on 32-bit x86 (20 bytes);
// the window handle is pointer-sized elsewhere, as in the platform's own record.
struct EVENTMSG {
    std::uint32_t message = 0;
    std::uint32_t paramL = 0;
    std::uint32_t paramH = 0;
    std::uint32_t time = 0;
    Handle hwnd = 0;
};
#if defined(__i386__)
static_assert(sizeof(EVENTMSG) == 20, "the 32-bit journal record is 20 bytes");
#endif

}  // namespace platform
