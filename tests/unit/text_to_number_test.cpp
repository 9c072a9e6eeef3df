// The run time's text-to-number conversion, through which the list's handle texts are compared
// with the window under the pointer.
#include <gtest/gtest.h>

#include <string>

#include "platform/gui_runtime.h"

namespace {

TEST(TextToNumber, Table_DecimalNumberBetweenBlanksOrZero) {
    struct Case {
        std::string text;
        double number;
    };
    const Case cases[] = {
        {"", 0},          {"  ", 0},
        {"66054", 66054}, {"-66054", -66054},
        {" +3 ", 3},      {"1.5", 1.5},
        {"-0.25", -0.25}, {"7.", 7},
        {".5", 0.5},      {"2147483648", 2147483648.0},
        {"12abc", 0},     {"abc", 0},
        {"1 2", 0},       {"- 5", 0},
        {"-", 0},         {".", 0},
        {"0x10", 0},      {"1e5", 0},
        {"nan", 0},       {"inf", 0},
        {"1,5", 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(gui::TextToNumber(c.text), c.number, 1e-7) << "'" << c.text << "'";
}

// A handle text and the same handle as a number are equal under both conversions.
TEST(TextToNumber, AgreesWithTextToInteger_ForEveryInteger) {
    for (const char* text : {"0", "1", "-1", "65792", "-2147483648", "2147483647", " 42 "})
        EXPECT_EQ(gui::TextToNumber(text), gui::TextToInteger(text)) << text;
}

}  // namespace
