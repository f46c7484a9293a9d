// The tune's file taken away or spoiled while the program runs, on the real
// output: the next preparation shows one error box and the game plays on.
#include "FaultFixture.h"

#include <random>

namespace {

// Ways of spoiling the tune's file: removed, overwritten in place, replaced by a directory or a
// short text file, or cut to zero length.
enum class Spoil
{
    Delete,
    RandomBytesInPlace,
    DirectoryInItsPlace,
    TextInItsPlace,
    Truncate
};

struct Case
{
    const char* what;
    Spoil spoil;
};

// Both tests run every case in this order, each with a fresh window.
const Case kCases[] = {
    {"deleted", Spoil::Delete},
    {"random bytes written over it", Spoil::RandomBytesInPlace},
    {"a text file put in its place", Spoil::TextInItsPlace},
    {"emptied", Spoil::Truncate},
    {"a directory in its place", Spoil::DirectoryInItsPlace},
};

void SpoilFile(const std::string& path, Spoil spoil)
{
    switch (spoil) {
    case Spoil::Delete:
        std::filesystem::remove(path);
        break;
    case Spoil::RandomBytesInPlace: {
        // The same file, so a device that streams from it reads the garbage.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // A fixed seed gives the same garbage on every run.
        std::mt19937 random(7);
        for (int i = 0; i < 738242; ++i) {
            file.put(static_cast<char>(random()));
        }
        break;
    }
    case Spoil::TextInItsPlace:
        std::filesystem::remove(path);
        // The temporary stream is flushed and closed at the end of this statement, before the test
        // goes on.
        std::ofstream(path) << "not a tune at all\n";
        break;
    case Spoil::Truncate:
        std::filesystem::resize_file(path, 0);
        break;
    case Spoil::DirectoryInItsPlace:
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        break;
    }
}

} // namespace

using TuneFile = FaultFixture;

TEST_F(TuneFile, SpoiledBeforeThePreparation)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Recreating the window starts each case with a freshly written tune file and no recorded
        // boxes.
        DestroyWindow();
        CreateWindow();
        SpoilFile(S().musicPath, c.spoil);

        ClickStart();
        const auto errors = ErrorBoxes();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].caption, "Gondravi");
        EXPECT_EQ(errors[0].flags, MB_OK | MB_ICONERROR);
        // The text differs by spoil, so only its shape is checked: more than one character, ending
        // in a full stop.
        EXPECT_GT(errors[0].text.size(), 1u);
        EXPECT_EQ(errors[0].text.back(), '.');
        EXPECT_FALSE(W().mm0->DeviceOpen());
        EXPECT_TRUE(W().cp1->Visible());
        ASSERT_TRUE(PlayUntilQuestion());
        EXPECT_EQ(ErrorBoxes().size(), 2u) << "the replay fails at the same step";
    }
}

TEST_F(TuneFile, SpoiledWhileTheTunePlaysShowsAtTheNextPreparation)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        DestroyWindow();
        CreateWindow();
        ClickStart();
        // The streamed message is only evaluated when the assertion fails, so front() is reached
        // only with a box present.
        ASSERT_TRUE(boxes.empty()) << boxes.front().text;
        ASSERT_TRUE(W().mm0->DeviceOpen());
        // Lets the device start before the file is spoiled.
        PumpFor(std::chrono::milliseconds(100));

        SpoilFile(S().musicPath, c.spoil);
        // The tune goes on from what the device has read, or from the garbage.
        PumpFor(std::chrono::milliseconds(400));
        EXPECT_TRUE(ErrorBoxes().empty());

        ASSERT_TRUE(PlayUntilQuestion());
        const auto errors = ErrorBoxes();
        ASSERT_EQ(errors.size(), 1u) << "no error at the preparation after the spoiling";
        EXPECT_EQ(errors[0].caption, "Gondravi");
        EXPECT_FALSE(W().mm0->DeviceOpen());
        ASSERT_TRUE(PlayUntilQuestion()) << "the game does not play on";
    }
}
