// The tune "bgm", walked frame by frame: the media layer that plays it and the
// loop length both depend on these facts.
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <span>
#include <string>

namespace {

// Bytes of the frames alone: of the file's 738242 bytes, the last 128 after this offset hold the
// ID3v1 tag.
constexpr std::size_t FramesBytes = 738114;

// Big-endian read; the first byte is widened before the 24-bit shift.
std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

} // namespace

TEST(Tune, FramesAreConstantRateStereoWithoutCrc)
{
    const std::span<const std::uint8_t> mp3 = ResourceBytes("bgm");
    ASSERT_EQ(mp3.size(), 738242u);

    std::size_t at = 0;
    int frames = 0;
    std::set<std::string> payloads;
    // Walks frame to frame by computed size; the walk must land exactly on FramesBytes.
    while (at < FramesBytes) {
        SCOPED_TRACE("frame " + std::to_string(frames) + " at " + std::to_string(at));
        ASSERT_LE(at + 4, FramesBytes);
        const std::uint32_t header = Be32(mp3, at);
        // The 11 sync bits must all be set.
        ASSERT_EQ(header >> 21, 0x7FFu) << "frame sync";
        EXPECT_EQ((header >> 19) & 3, 3u) << "MPEG-1";
        EXPECT_EQ((header >> 17) & 3, 1u) << "Layer III";
        EXPECT_EQ((header >> 16) & 1, 1u) << "no CRC";
        EXPECT_EQ((header >> 12) & 15, 9u) << "128 kbit/s";
        EXPECT_EQ((header >> 10) & 3, 0u) << "44100 Hz";
        EXPECT_EQ((header >> 6) & 3, 0u) << "stereo, not joint";
        // Size is 144 × bitrate ÷ sample rate plus the padding bit: 144 × 128000 ÷ 44100 truncates
        // 417.96 to 417, so each frame is 417 or 418 bytes.
        const std::size_t size = 144 * 128000 / 44100 + ((header >> 9) & 1);
        ASSERT_TRUE(size == 417 || size == 418);
        // Frame 0 is the Info frame, kept out of the payload set.
        if (frames > 0) {
            payloads.insert(std::string(mp3.begin() + at + 4, mp3.begin() + at + size));
        }
        at += size;
        ++frames;
    }
    EXPECT_EQ(at, FramesBytes);
    // 1766 counts the Info frame; the Info tag itself records 1765.
    EXPECT_EQ(frames, 1766);
    // Music, not a held tone or silence: nearly every frame differs.
    EXPECT_GT(payloads.size(), 1700u);
}

TEST(Tune, InfoFrameRecordsCountsQualityDelayAndFill)
{
    const std::span<const std::uint8_t> mp3 = ResourceBytes("bgm");
    // Stereo MPEG-1 side information is 32 bytes, so the tag sits at 4 + 32.
    constexpr std::size_t info = 36;
    EXPECT_EQ(std::string(mp3.begin() + info, mp3.begin() + info + 4), "Info");
    EXPECT_EQ(Be32(mp3, info + 4), 15u) << "frames, bytes, seek table and quality present";
    EXPECT_EQ(Be32(mp3, info + 8), 1765u);
    EXPECT_EQ(Be32(mp3, info + 12), FramesBytes);
    // Offset 116 is 4 tag + 4 flags + 4 frame count + 4 byte count + 100 seek entries.
    EXPECT_EQ(Be32(mp3, info + 116), 57u) << "quality, after the 100-entry seek table";

    // The encoder extension follows the 4-byte quality field.
    constexpr std::size_t extension = info + 120;
    EXPECT_EQ(std::string(mp3.begin() + extension, mp3.begin() + extension + 4), "LAME");
    // Three bytes hold two 12-bit values: delay in the high half, fill in the low.
    const std::uint32_t delayAndFill
        = mp3[extension + 21] << 16 | mp3[extension + 22] << 8 | mp3[extension + 23];
    EXPECT_EQ(delayAndFill >> 12, 576u) << "encoder delay";
    EXPECT_EQ(delayAndFill & 0xFFF, 1250u) << "end fill";
}

TEST(Tune, EndsWithAnEmptyId3v1Tag)
{
    const std::span<const std::uint8_t> mp3 = ResourceBytes("bgm");
    const std::span<const std::uint8_t> tag = mp3.subspan(FramesBytes);
    ASSERT_EQ(tag.size(), 128u);
    EXPECT_EQ(std::string(tag.begin(), tag.begin() + 3), "TAG");
    const struct
    {
        const char* field;
        std::size_t at, length;
    } fields[] = {{"title", 3, 30}, {"artist", 33, 30}, {"album", 63, 30}, {"comment", 97, 30}};
    for (const auto& f : fields) {
        for (std::size_t i = f.at; i < f.at + f.length; ++i) {
            EXPECT_EQ(tag[i], 0) << f.field << " byte " << i - f.at;
        }
    }
}
