// The run time's conversions, the same on every platform.
#include <cstdint>
#include <string>

#include "platform/gui_runtime.h"

namespace gui {

std::string NumberToText(std::int32_t number) {
    return std::to_string(number);
}

std::int32_t TextToInteger(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return 0;
    const std::size_t end = text.find_last_not_of(" \t") + 1;
    bool negative = false;
    if (text[begin] == '+' || text[begin] == '-') {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end)
        return 0;
    // Summed away from zero past the 32-bit range is refused before it can overflow.
    std::int64_t magnitude = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > std::int64_t{1} << 31)
            return 0;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX)
        return 0;
    return static_cast<std::int32_t>(value);
}

std::uint32_t ColourFromRgb(int red, int green, int blue) {
    // The platform's colour value: red in the low byte, then green, then blue.
    return static_cast<std::uint32_t>(red & 0xFF) | static_cast<std::uint32_t>(green & 0xFF) << 8 |
           static_cast<std::uint32_t>(blue & 0xFF) << 16;
}

}  // namespace gui
