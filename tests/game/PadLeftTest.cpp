/*
 * Checks PadLeft, which fills on the left up to a width but never cuts longer text, and ScoreText
 * built on it.
 */
#include "PadLeft.h"

#include <gtest/gtest.h>

TEST(PadLeft, FillsOnTheLeftAndNeverCuts)
{
    struct Case
    {
        const char* text;
        char fill;
        int width;
        const char* expected;
    };
    // Widths that are zero, negative or not above the text's length return the text unchanged.
    const Case cases[] = {
        {"7", '0', 2, "07"},
        {"10", '0', 2, "10"},
        {"0", '0', 5, "00000"},
        {"", '0', 5, "00000"},
        {"25", '0', 5, "00025"},
        {"123456", '0', 5, "123456"},
        {"abc", '*', 0, "abc"},
        {"abc", '*', -3, "abc"},
        {"", ' ', -1, ""},
        {"x", ' ', 3, "  x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PadLeft(c.text, c.fill, c.width), c.expected) << c.text << " width " << c.width;
    }
}

TEST(PadLeft, ScoreTextHasFiveDigitsAtLeast)
{
    EXPECT_EQ(ScoreText(0), "00000");
    EXPECT_EQ(ScoreText(24), "00024");
    EXPECT_EQ(ScoreText(123456), "123456");
}
