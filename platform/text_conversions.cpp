// The run time's conversions from text, the same on every platform. A text converts by its
// leading number, as a user reads it: spaces before it are skipped, a sign and a fraction are
// taken, and anything after the number is ignored; a text with no leading number is 0. The C
// library's own readers are not used because they also take hexadecimal, exponents, "inf" and
// "nan", and follow the locale's decimal point.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/gui_runtime.h"

namespace gui {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

double TextToNumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    double sign = 1;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        sign = text[at++] == '-' ? -1 : 1;
    double value = 0;
    while (at < text.size() && IsDigit(text[at]))
        value = value * 10 + (text[at++] - '0');
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        for (++at; at < text.size() && IsDigit(text[at]); ++at, scale /= 10)
            value += (text[at] - '0') * scale;
    }
    return sign * value;
}

// Truncated toward zero; numbers beyond the 32-bit range give its nearest end.
std::int32_t TextToInteger(const std::string& text) {
    const double value = std::trunc(TextToNumber(text));
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

}  // namespace gui
