// The run time's conversions from text, which the offset boxes and the list's handle texts go
// through.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/gui_runtime.h"

namespace {

// Both conversions take the leading decimal number after spaces and an optional sign, ignore what
// follows it, and give 0 when no number starts the text. TextToInteger drops the fraction toward
// zero and clamps to the 32-bit range; "0x10" stops at 0, "1e5" stops at 1, and a sign parted from
// its digits gives 0.
TEST(TextConversions, TextToNumberAndInteger_Table_LeadingNumberOrZero) {
    struct Case {
        std::string text;
        double number;
        std::int32_t integer;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"10", 10, 10},
        {"  -5", -5, -5},
        {"+3", 3, 3},
        {"12abc", 12, 12},
        {"abc", 0, 0},
        {"1.9", 1.9, 1},
        {"-1.9", -1.9, -1},
        {"66054", 66054, 66054},
        {"-66054", -66054, -66054},
        {"2147483647", 2147483647.0, INT32_MAX},
        {"99999999999", 99999999999.0, INT32_MAX},
        {"-2147483648", -2147483648.0, INT32_MIN},
        {"-99999999999", -99999999999.0, INT32_MIN},
        {"0x10", 0, 0},
        {"1e5", 1, 1},
        {"nan", 0, 0},
        {"- 5", 0, 0},
    };
    for (const Case& c : cases) {
        // The tolerance lets the binary value of 1.9 compare equal.
        EXPECT_NEAR(gui::TextToNumber(c.text), c.number, 1e-7) << "'" << c.text << "'";
        EXPECT_EQ(gui::TextToInteger(c.text), c.integer) << "'" << c.text << "'";
    }
}

}  // namespace
