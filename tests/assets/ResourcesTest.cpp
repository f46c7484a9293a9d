/*
 * Checks resource lookup: each of the seven resources is found under any letter case with its
 * size, opens as a stream at position zero over the very bytes ResourceBytes returns, and any
 * other name, near misses included, raises EResNotFound naming it as asked.
 */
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
    // tl and tr are both 406 bytes, so comparing tl's whole range against tr's start compares them
    // in full.
    EXPECT_FALSE(
        std::equal(ResourceBytes("tl").begin(), ResourceBytes("tl").end(), ResourceBytes("tr").begin()));
}

TEST(Resources, UnknownNamesRaiseNotFoundWithTheNameAsAsked)
{
    // Each near miss is rejected: empty, a trailing space, extra letters and an added extension.
    const std::string names[] = {"x", "", "t ", "tx", "bgm.mp3", "MAINICON", "Jdx"};
    for (const std::string& name : names) {
        try {
            OpenResStream(name);
            ADD_FAILURE() << '"' << name << "\" found";
        } catch (const EResNotFound& error) {
            // The mixed-case "Jdx" shows the message keeps the name exactly as passed.
            EXPECT_EQ(error.Message(), "Resource " + name + " not found");
        }
        EXPECT_THROW(ResourceBytes(name), EResNotFound) << name;
    }
    // A name is matched whole, not up to a stray terminator.
    EXPECT_THROW(ResourceBytes(std::string("t\0", 2)), EResNotFound);
}

