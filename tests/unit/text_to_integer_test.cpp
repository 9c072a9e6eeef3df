// Text to integer, and a row's handle text to its window on this width.
#include <gtest/gtest.h>

#include <string>

#include "app/binding.h"
#include "platform/gui_runtime.h"

namespace {

struct TextCase {
    const char* text;
    std::int32_t number;
};

class TextToIntegerTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextToIntegerTest, TextToInteger_Text_SignedDecimalOrZero) {
    EXPECT_EQ(gui::TextToInteger(GetParam().text), GetParam().number)
        << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextToIntegerTest,
    ::testing::Values(TextCase{"1001", 1001}, TextCase{"0", 0}, TextCase{"-2002", -2002},
                      TextCase{"+7", 7}, TextCase{" 42\t", 42}, TextCase{"007", 7},
                      TextCase{"2147483647", 2147483647}, TextCase{"-2147483648", -2147483647 - 1},
                      TextCase{"2147483648", 0}, TextCase{"-2147483649", 0},
                      TextCase{"99999999999999999999999", 0}, TextCase{"", 0}, TextCase{"   ", 0},
                      TextCase{"-", 0}, TextCase{"abc", 0}, TextCase{"12abc", 0},
                      TextCase{"1 2", 0}, TextCase{"0x10", 0}, TextCase{"1.5", 0},
                      TextCase{"--1", 0}, TextCase{"未绑定", 0}));

// The list holds handles as signed 32-bit decimal; on 64 bits the platform widens a window
// handle by its sign, so the text gives back the very handle on both widths.
TEST(WindowFromText, HandleTexts_SameWindowAsTheSignedValue) {
    EXPECT_EQ(WindowFromText("65662"), platform::Handle{65662});
    EXPECT_EQ(WindowFromText("-2147418110"),
              static_cast<platform::Handle>(std::int32_t{-2147418110}));
    EXPECT_EQ(WindowFromText("-1"), platform::Handle{-1});
    EXPECT_EQ(
        WindowFromText(gui::NumberToText(static_cast<std::int32_t>(platform::Handle{0x7FFF1234}))),
        platform::Handle{0x7FFF1234});
    EXPECT_EQ(WindowFromText(""), 0);
    EXPECT_EQ(WindowFromText("窗口"), 0);
}

}  // namespace
