#include "Resources.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

TEST(Resources, FoundWhateverTheCaseWithTheirSizes)
{
    const struct
    {
        const char* asked[3];
        std::size_t size;
    } table[] = {
        {{"t", "T", "t"}, 414},
        {{"tl", "TL", "Tl"}, 406},
        {{"tr", "TR", "tR"}, 406},
        {{"k", "K", "k"}, 250},
        {{"jd", "JD", "Jd"}, 2646},
        {{"ju", "JU", "jU"}, 2646},
        {{"bgm", "BGM", "bGm"}, 738242},
    };
    for (const auto& entry : table) {
        const std::span<const std::uint8_t> first = ResourceBytes(entry.asked[0]);
        EXPECT_EQ(first.size(), entry.size) << entry.asked[0];
        for (const char* name : entry.asked) {
            const std::unique_ptr<TStream> stream = OpenResStream(name);
            EXPECT_EQ(stream->Size(), entry.size) << name;
            EXPECT_EQ(stream->Position(), 0u) << name;
            // Read where the bytes lie, not from a copy.
            const auto* bytes = dynamic_cast<const TBytesStream*>(stream.get());
            ASSERT_NE(bytes, nullptr) << name;
            EXPECT_EQ(bytes->Data(), first.data()) << name;
        }
    }
    // Different pictures really are different bytes.
    EXPECT_NE(ResourceBytes("tl").data(), ResourceBytes("tr").data());
    EXPECT_FALSE(
        std::equal(ResourceBytes("tl").begin(), ResourceBytes("tl").end(), ResourceBytes("tr").begin()));
}

TEST(Resources, UnknownNamesRaiseNotFoundWithTheNameAsAsked)
{
    const std::string names[] = {"x", "", "t ", "tx", "bgm.mp3", "MAINICON", "Jdx"};
    for (const std::string& name : names) {
        try {
            OpenResStream(name);
            ADD_FAILURE() << '"' << name << "\" found";
        } catch (const EResNotFound& error) {
            EXPECT_EQ(error.Message(), "Resource " + name + " not found");
        }
        EXPECT_THROW(ResourceBytes(name), EResNotFound) << name;
    }
    // A name is matched whole, not up to a stray terminator.
    EXPECT_THROW(ResourceBytes(std::string("t\0", 2)), EResNotFound);
}

TEST(Resources, MainIconHoldsNinePngImagesLargestFirst)
{
    const std::vector<TIconImage> images = MainIconImages();
    const int sizes[] = {256, 128, 64, 48, 40, 32, 24, 20, 16};
    ASSERT_EQ(images.size(), std::size(sizes));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const TIconImage& image = images[i];
        SCOPED_TRACE(image.size);
        EXPECT_EQ(image.size, sizes[i]);
        ASSERT_GT(image.bytes, 24u);
        const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_TRUE(std::equal(signature, signature + 8, image.png));
        // The header chunk's width and height, big-endian at 16 and 20.
        const auto be32 = [&](std::size_t at) {
            return image.png[at] << 24 | image.png[at + 1] << 16 | image.png[at + 2] << 8 | image.png[at + 3];
        };
        EXPECT_EQ(std::string(image.png + 12, image.png + 16), "IHDR");
        EXPECT_EQ(be32(16), image.size);
        EXPECT_EQ(be32(20), image.size);
        EXPECT_EQ(image.png[24], 8) << "8 bits a channel";
        EXPECT_EQ(image.png[25], 6) << "colour with alpha";
    }
}
