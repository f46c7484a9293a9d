// The shared layer's own rules, which every backend takes as they are: the
// target box's text, where a picture is drawn, and the area a move repaints.
// Run by every build, the browser's included, whose compiler and libraries
// must give the same numbers.
#include "GraphicList.h"
#include "PictureFit.h"
#include "SpinEditText.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

using namespace platform;

// Only an optional sign and ASCII digits within int's range count as a whole number; leading zeros
// are allowed, while spaces, decimals, exponents and overflow return false.
TEST(SpinEditText, WholeNumbersOnlyWithinInt)
{
    const struct
    {
        const char* text;
        bool number;
        int value;
    } table[] = {
        {"25", true, 25},
        {"+7", true, 7},
        {"-0", true, 0},
        {"007", true, 7},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"1.5", false, 0},
        {" 1", false, 0},
        {"1e3", false, 0},
    };
    for (const auto& row : table) {
        // Preset to -99, and checked only for rows that parse.
        int value = -99;
        EXPECT_EQ(ParseWholeNumber(row.text, value), row.number) << row.text;
        if (row.number) {
            EXPECT_EQ(value, row.value) << row.text;
        }
    }
    // A digit, a sign, backspace and the character given as second argument pass; a comma passes
    // only when it is that character, and a letter or a digit of another script is refused.
    EXPECT_TRUE(AllowedWhileTyping(U'7', U'.'));
    EXPECT_TRUE(AllowedWhileTyping(U'-', U'.'));
    EXPECT_TRUE(AllowedWhileTyping(U',', U','));
    EXPECT_TRUE(AllowedWhileTyping(U'\b', U'.'));
    EXPECT_FALSE(AllowedWhileTyping(U',', U'.'));
    EXPECT_FALSE(AllowedWhileTyping(U'a', U'.'));
    EXPECT_FALSE(AllowedWhileTyping(U'\u0663', U'.')); // a digit of another script
}

TEST(SpinEditText, TheTargetBoxStepsClampsAndLeaves)
{
    // ValueOf reads without clamping; TextOf and Stepped clamp into 0 to 999, Stepped starting
    // from 0 for text that is no number, and stepping INT_MAX up still gives 999.
    const SpinRange target(0, 999);
    EXPECT_EQ(target.ValueOf("abc"), 0);
    EXPECT_EQ(target.ValueOf("5000"), 5000); // read, not clamped
    EXPECT_EQ(target.TextOf(5000), "999");
    EXPECT_EQ(target.TextOf(-3), "0");
    EXPECT_EQ(target.Stepped("25", 1), "26");
    EXPECT_EQ(target.Stepped("999", 1), "999");
    EXPECT_EQ(target.Stepped("0", -1), "0");
    EXPECT_EQ(target.Stepped("abc", 1), "1");
    EXPECT_EQ(target.Stepped("2147483647", 1), "999");
    // AfterLeaving gives a replacement only for a number outside the range; text in range, no
    // number or empty stays as it is.
    EXPECT_EQ(target.AfterLeaving("1000"), std::optional<std::string>("999"));
    EXPECT_EQ(target.AfterLeaving("-5"), std::optional<std::string>("0"));
    EXPECT_EQ(target.AfterLeaving("25"), std::nullopt);
    EXPECT_EQ(target.AfterLeaving("abc"), std::nullopt);
    EXPECT_EQ(target.AfterLeaving(""), std::nullopt);
    // A maximum below the minimum counts as the minimum.
    EXPECT_EQ(SpinRange(5, 2).Clamp(9), 5);
}

// Proportional stretching scales by the bitmap's ratio and truncates, so 41/44 times 44 gives 40;
// without stretch the bitmap's size stands, and a zero width draws nothing.
TEST(PictureFit, TheRunnerIsDrawnOneColumnNarrowerAndTheRestAtTheirSize)
{
    const struct
    {
        int w, h, cw, ch;
        bool stretch, proportional;
        TFit drawn;
    } table[] = {
        // 44 * (41 / 44) lands a hair below 41.
        {41, 44, 41, 44, true, true, {40, 44}},
        {24, 47, 24, 47, false, false, {24, 47}},
        {1196, 17, 320, 17, false, false, {1196, 17}},
        {41, 44, 10, 20, true, false, {10, 20}},
        {40, 20, 20, 20, true, true, {20, 10}},
        {40, 20, 10, 10, false, true, {10, 5}},
        {0, 20, 10, 10, true, true, {0, 0}},
    };
    for (const auto& row : table) {
        const TFit fit = FitPicture(row.w, row.h, row.cw, row.ch, row.stretch, row.proportional);
        EXPECT_EQ(fit.width, row.drawn.width) << row.w << "x" << row.h << " in " << row.cw << "x" << row.ch;
        EXPECT_EQ(fit.height, row.drawn.height) << row.w << "x" << row.h << " in " << row.cw << "x" << row.ch;
    }
    // Truncates the product, caps it at INT_MAX and floors negatives at 0.
    EXPECT_EQ(ScaleExactly(44, 41.0 / 44), 40);
    EXPECT_EQ(ScaleExactly(-1, 2.0), 0);
    EXPECT_EQ(ScaleExactly(INT_MAX, 2.0), INT_MAX);
}

TEST(GraphicList, AMoveRepaintsOneRectangleUntilThePaint)
{
    // Moved joins old and new rectangles into one waiting area and returns true only when nothing
    // was waiting; Painting clears it.
    GraphicList list;
    EXPECT_TRUE(list.Moved({100, 122, 24, 47}, {98, 122, 24, 47}));
    // Columns 98 to 124 give left 98 and width 26.
    EXPECT_EQ(list.MovedArea(), (TRect {98, 122, 26, 47}));
    // Already waiting to be painted: nothing more to ask for.
    EXPECT_FALSE(list.Moved({99, 122, 24, 47}, {98, 122, 24, 47}));
    EXPECT_TRUE(list.Moved({1, 162, 1196, 17}, {0, 162, 1196, 17}));
    // Adding rows 162 to 179 across columns 0 to 1197 gives height 179 - 122 = 57 and width 1197.
    EXPECT_EQ(list.MovedArea(), (TRect {0, 122, 1197, 57}));
    list.Painting();
    EXPECT_TRUE(list.MovedArea().Empty());
    EXPECT_TRUE(list.Moved({98, 122, 24, 47}, {96, 122, 24, 47}));
    EXPECT_EQ(list.MovedArea(), (TRect {96, 122, 26, 47}));
}
