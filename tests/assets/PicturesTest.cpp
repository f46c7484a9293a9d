// The six pictures as the game places them: header fields byte for byte, and
// the drawn facts that line the runner, cacti and strips up on screen.
#include "Bitmap.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16
        | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint32_t U16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8;
}

TBitmap Picture(const std::string& name)
{
    TBitmap bitmap;
    bitmap.LoadFromStream(*OpenResStream(name));
    return bitmap;
}

bool Black(const TBitmap& bitmap, int x, int y)
{
    return bitmap.PixelIndex(x, y) == 0;
}

// Black pixels of one row as runs [first, last].
std::vector<std::pair<int, int>> Runs(const TBitmap& bitmap, int y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < bitmap.Width(); ++x) {
        if (Black(bitmap, x, y)) {
            if (runs.empty() || runs.back().second != x - 1) {
                runs.push_back({x, x});
            } else {
                runs.back().second = x;
            }
        }
    }
    return runs;
}

bool RowEmpty(const TBitmap& bitmap, int y)
{
    return Runs(bitmap, y).empty();
}

// The lowest row with a black pixel in columns [from, to).
int LowestBlack(const TBitmap& bitmap, int from, int to)
{
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        for (int x = from; x < to; ++x) {
            if (Black(bitmap, x, y)) {
                return y;
            }
        }
    }
    return -1;
}

} // namespace

TEST(Pictures, FilesCarryTheExactHeaders)
{
    const struct
    {
        const char* name;
        std::uint32_t size, width, height, rowBytes, colours;
        std::uint8_t reserved;
    } pictures[] = {
        {"t", 414, 41, 44, 352, 0, 0},
        {"tl", 406, 42, 43, 344, 0, 0},
        {"tr", 406, 42, 43, 344, 0, 0},
        {"k", 250, 24, 47, 188, 0, 0},
        {"jd", 2646, 1196, 17, 0, 2, 255},
        {"ju", 2646, 1196, 17, 0, 2, 255},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const std::span<const std::uint8_t> b = ResourceBytes(p.name);
        ASSERT_EQ(b.size(), p.size);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(U32(b, 2), p.size);
        EXPECT_EQ(U32(b, 6), 0u);
        EXPECT_EQ(U32(b, 10), 62u);
        EXPECT_EQ(U32(b, 14), 40u);
        EXPECT_EQ(U32(b, 18), p.width);
        EXPECT_EQ(U32(b, 22), p.height);
        EXPECT_EQ(U16(b, 26), 1u);
        EXPECT_EQ(U16(b, 28), 1u);
        EXPECT_EQ(U32(b, 30), 0u);
        EXPECT_EQ(U32(b, 34), p.rowBytes);
        EXPECT_EQ(U32(b, 38), 3780u);
        EXPECT_EQ(U32(b, 42), 3780u);
        EXPECT_EQ(U32(b, 46), p.colours);
        EXPECT_EQ(U32(b, 50), p.colours);
        const std::vector<std::uint8_t> table(b.begin() + 54, b.begin() + 62);
        EXPECT_EQ(table, (std::vector<std::uint8_t> {0, 0, 0, p.reserved, 255, 255, 255, p.reserved}));

        // The padding bits past the right edge are zero in every row.
        const std::uint32_t stride = (p.width + 31) / 32 * 4;
        for (std::uint32_t row = 0; row < p.height; ++row) {
            for (std::uint32_t x = p.width; x < stride * 8; ++x) {
                const std::uint8_t byte = b[62 + row * stride + x / 8];
                ASSERT_EQ(byte & (0x80 >> (x % 8)), 0) << "row " << row << " bit " << x;
            }
        }

        const TBitmap bitmap = Picture(p.name);
        EXPECT_EQ(bitmap.Width(), static_cast<int>(p.width));
        EXPECT_EQ(bitmap.Height(), static_cast<int>(p.height));
        EXPECT_EQ(bitmap.Colour(0), (TRgb {0, 0, 0}));
        EXPECT_EQ(bitmap.Colour(1), (TRgb {255, 255, 255}));
        // White at the bottom-left corner, the transparent colour either way.
        EXPECT_FALSE(Black(bitmap, 0, bitmap.Height() - 1));
    }
}

// The columns between the runner's two legs: left of it is the back leg,
// right of it the front leg.
constexpr int LegGap = 23;

TEST(Pictures, StandingRunnerStandsOnBothFeetUnderAnEmptyTopRow)
{
    const TBitmap t = Picture("t");
    EXPECT_TRUE(RowEmpty(t, 0));
    EXPECT_EQ(Runs(t, t.Height() - 1).size(), 2u) << "two soles on the bottom row";
    EXPECT_EQ(LowestBlack(t, 0, LegGap), t.Height() - 1);
    EXPECT_EQ(LowestBlack(t, LegGap, t.Width()), t.Height() - 1);
    EXPECT_FALSE(RowEmpty(t, 1)) << "the head reaches the second row";
}

TEST(Pictures, RunningFramesShareTheStandingBodyAndStep)
{
    const TBitmap t = Picture("t");
    const struct
    {
        const char* name;
        int standingFrom, standingTo, liftedFrom, liftedTo, liftedEndsAbove;
    } frames[] = {
        {"tl", 0, LegGap, LegGap, 42, 6},
        {"tr", LegGap, 42, 0, LegGap, 4},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        const TBitmap run = Picture(f.name);
        for (int y = 0; y < run.Height(); ++y) {
            ASSERT_FALSE(Black(run, run.Width() - 1, y)) << "right column empty, row " << y;
        }
        // Everything above the hips is the standing picture one row higher.
        const int hips = 31;
        for (int y = 0; y < hips; ++y) {
            for (int x = 0; x < t.Width(); ++x) {
                ASSERT_EQ(Black(run, x, y), Black(t, x, y + 1)) << x << ',' << y;
            }
        }
        const int bottom = run.Height() - 1;
        EXPECT_EQ(LowestBlack(run, f.standingFrom, f.standingTo), bottom);
        EXPECT_EQ(LowestBlack(run, f.liftedFrom, f.liftedTo), bottom - f.liftedEndsAbove);
    }
}

TEST(Pictures, CactusTrunkAndArms)
{
    const TBitmap k = Picture("k");
    EXPECT_TRUE(RowEmpty(k, 0));
    // The rounded top is narrower than the trunk below it.
    const auto top = Runs(k, 1);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_LT(top[0].second - top[0].first + 1, 7);

    // The trunk is the same seven columns from the second row to the bottom
    // (white spine marks inside it aside).
    const int left = Runs(k, 2).front().first;
    EXPECT_EQ(Runs(k, 2).front().second - left + 1, 7);
    for (int y = 2; y < k.Height(); ++y) {
        EXPECT_TRUE(Black(k, left, y) || Black(k, left + 6, y)) << "row " << y;
    }

    // Arms: rows with three separate runs (arm, trunk, arm); the arms join
    // the trunk only below its middle.
    int threeRuns = 0;
    for (int y = 0; y < k.Height(); ++y) {
        const bool joinsLeft = Black(k, left - 1, y);
        const bool joinsRight = Black(k, left + 7, y);
        if (joinsLeft || joinsRight) {
            EXPECT_GT(y, k.Height() / 2) << "arm joins above the middle at row " << y;
        }
        threeRuns += Black(k, left - 4, y) && !joinsLeft && Black(k, left + 11, y) && !joinsRight ? 1 : 0;
    }
    EXPECT_GE(threeRuns, 8) << "both arms rise beside the trunk";
}

TEST(Pictures, GroundLinePebblesAndCeiling)
{
    const TBitmap jd = Picture("jd");
    const int width = jd.Width();

    // The line is on row 7 except where a hump lifts it or the dip lowers it,
    // and it is never broken: every column has its line pixel in rows 5..8.
    int onRow7 = 0;
    for (int x = 0; x < width; ++x) {
        onRow7 += Black(jd, x, 7) ? 1 : 0;
        EXPECT_TRUE(Black(jd, x, 5) || Black(jd, x, 6) || Black(jd, x, 7) || Black(jd, x, 8))
            << "column " << x;
    }
    EXPECT_GT(onRow7, width * 9 / 10);
    for (int y = 0; y < 5; ++y) {
        EXPECT_TRUE(RowEmpty(jd, y)) << "row " << y;
    }
    EXPECT_EQ(Runs(jd, 5).size(), 3u) << "three humps";
    EXPECT_EQ(Runs(jd, 8).size(), 1u) << "one dip";
    EXPECT_TRUE(RowEmpty(jd, 9));
    EXPECT_TRUE(RowEmpty(jd, 15));
    EXPECT_TRUE(RowEmpty(jd, 16));

    // Pebbles: rows 10..14, the same every 600 pixels.
    int pebbles = 0;
    for (int y = 10; y <= 14; ++y) {
        pebbles += static_cast<int>(Runs(jd, y).size());
        for (int x = 0; x + 600 < width; ++x) {
            ASSERT_EQ(Black(jd, x, y), Black(jd, x + 600, y)) << x << ',' << y;
        }
    }
    EXPECT_GT(pebbles, 20);

    const TBitmap ju = Picture("ju");
    for (int y = 0; y < jd.Height(); ++y) {
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(Black(ju, x, y), Black(jd, width - 1 - x, jd.Height() - 1 - y)) << x << ',' << y;
        }
    }
}
