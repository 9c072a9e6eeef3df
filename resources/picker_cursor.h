#pragma once
#include <cstddef>

// The window picker's cursor: the complete bytes of resources/picker_cursor.cur
// (nine 32x32 frames of a turning sight, hot spot on the cross at 15,15),
// compiled in so the program does not depend on a file beside it.
namespace resources {
extern const unsigned char kPickerCursor[];
extern const std::size_t kPickerCursorSize;
}  // namespace resources
