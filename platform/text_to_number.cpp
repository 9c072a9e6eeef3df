// The run time's text-to-number conversion, the same on every platform. It takes what the
// integer conversion takes, plus a fraction, so that a handle text compares equal under both; the
// C library's readers are not used because they also take hexadecimal, exponents, "inf" and "nan",
// and follow the locale's decimal point.
#include <string>

#include "platform/gui_runtime.h"

namespace gui {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

double TextToNumber(const std::string& text) {
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos)
        return 0;
    const std::size_t end = text.find_last_not_of(" \t") + 1;
    double sign = 1;
    if (text[at] == '+' || text[at] == '-')
        sign = text[at++] == '-' ? -1 : 1;
    double value = 0;
    bool digits = false;
    for (; at < end && IsDigit(text[at]); ++at, digits = true)
        value = value * 10 + (text[at] - '0');
    if (at < end && text[at] == '.') {
        double scale = 0.1;
        for (++at; at < end && IsDigit(text[at]); ++at, scale /= 10, digits = true)
            value += (text[at] - '0') * scale;
    }
    if (!digits || at != end)
        return 0;
    return sign * value;
}

}  // namespace gui
