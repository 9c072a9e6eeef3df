// The run time's conversions, the same on every platform.
#include <string>

#include "platform/gui_runtime.h"

namespace gui {

std::string NumberToText(std::int32_t number) {
    return std::to_string(number);
}

std::uint32_t ColourFromRgb(int red, int green, int blue) {
    // The platform's colour value: red in the low byte, then green, then blue.
    return static_cast<std::uint32_t>(red & 0xFF) | static_cast<std::uint32_t>(green & 0xFF) << 8 |
           static_cast<std::uint32_t>(blue & 0xFF) << 16;
}

}  // namespace gui
