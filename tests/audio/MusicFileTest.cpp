/*
 * Tests MusicPath, GetTempDir and WriteTuneFile. Names are checked against fixed time stamps;
 * writes are checked byte for byte, with owner-only permissions, from a stream's current position
 * to its end, whether the stream yields its bytes at once or a little at a time. Taken names,
 * plain files or symbolic links alike, are left untouched while numbered alternatives are tried,
 * up to a limit, after which EFCreateError is raised. Each fixture test runs in a fresh directory
 * made by mkdtemp and removed afterwards.
 */
#include "MusicFile.h"
#include "Exceptions.h"
#include "Resources.h"
#include "Stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the file whole in binary; a missing file gives an empty string.
std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MusicFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "gondravi-music-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, hence the writable buffer from data().
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // dir ends with a separator so names append directly; tests that add another "/" produce a
        // harmless doubled one.
        dir = pattern + "/";
    }
    void TearDown() override { fs::remove_all(dir); }

    // A tune with every byte value, so a text-mode or truncating copy shows.
    static std::vector<std::uint8_t> Tune()
    {
        std::vector<std::uint8_t> bytes(70000);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // At i = 256 the value is 7 × 256 + 1 = 1793, which is 1 as a byte, so each block of
            // 256 is the previous one shifted up by one and every byte value occurs.
            bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
        }
        return bytes;
    }
    static std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

    std::string dir;
};

// A stream that hands out a little at a time, as one over a file or a pipe
// would, rather than holding its bytes in memory.
class TTrickleStream final : public TStream
{
public:
    // Keeps a reference, so the vector must outlive the stream.
    explicit TTrickleStream(const std::vector<std::uint8_t>& bytes)
        : bytes(bytes)
    {
    }
    std::size_t Read(void* buffer, std::size_t count) override
    {
        // Hands out at most 1000 bytes per call and 0 at the end; SetPosition's clamp keeps
        // position within size, so the subtraction cannot wrap.
        const std::size_t n = std::min({count, bytes.size() - position, std::size_t {1000}});
        std::copy_n(
            bytes.begin() + static_cast<std::ptrdiff_t>(position), n, static_cast<std::uint8_t*>(buffer));
        position += n;
        return n;
    }
    std::size_t Size() const override { return bytes.size(); }
    std::size_t Position() const override { return position; }
    void SetPosition(std::size_t newPosition) override { position = std::min(newPosition, bytes.size()); }

private:
    const std::vector<std::uint8_t>& bytes;
    std::size_t position = 0;
};

} // namespace

// The stamp is the year's last two digits, then two digits each for month, day, hour, minute and
// second, and three for milliseconds, so 9 becomes 09 and 27 ms becomes 027. The doubled slash
// shows a separator is added even when the directory already ends with one.
TEST(MusicPathTest, JoinsDirectorySeparatorStampAndExtension)
{
    const struct
    {
        TLocalTime time;
        std::string expected;
    } cases[] = {
        {{2011, 3, 7, 9, 41, 5, 27}, "/tmp//110307094105027.mp3"},
        {{2000, 12, 31, 23, 59, 59, 999}, "/tmp//001231235959999.mp3"},
        {{2026, 1, 1, 0, 0, 0, 0}, "/tmp//260101000000000.mp3"},
        {{2009, 10, 20, 13, 4, 50, 5}, "/tmp//091020130450005.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MusicPath("/tmp/", c.time), c.expected);
    }
}

TEST(MusicPathTest, TempDirIsTheSystemsAndEndsWithTheSeparator)
{
    const std::string tempDir = GetTempDir();
    ASSERT_FALSE(tempDir.empty());
    EXPECT_EQ(tempDir.back(), '/');
    EXPECT_TRUE(fs::is_directory(tempDir));
}

TEST_F(MusicFileTest, WritesTheTuneByteForByteForItsOwnerOnly)
{
    const std::vector<std::uint8_t> tune = Tune();
    TBytesStream stream(tune.data(), tune.size());
    // path is passed by reference and may be changed; wanted checks that it stays the same when
    // the name is free.
    std::string path = MusicPath(dir, {2011, 3, 7, 9, 41, 5, 27});
    const std::string wanted = path;

    WriteTuneFile(path, stream);

    EXPECT_EQ(path, wanted);
    EXPECT_EQ(Contents(path), AsText(tune));
    struct stat info
    {
    };
    // lstat, so a link at the path would not pass as the regular file; only the 0600 bits may be
    // set.
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(MusicFileTest, WritesWhatFollowsTheStreamsPositionAndReadsItToTheEnd)
{
    const std::vector<std::uint8_t> tune = Tune();
    TBytesStream inMemory(tune.data(), tune.size());
    TTrickleStream trickle(tune);
    const std::pair<const char*, TStream*> cases[]
        = {{"in memory", &inMemory}, {"a little at a time", &trickle}};
    for (const auto& [name, stream] : cases) {
        SCOPED_TRACE(name);
        // From position 123, bytes 123 to 69999 are expected, and the position must end at 70000.
        stream->SetPosition(123);
        std::string path = dir + name + ".mp3";
        WriteTuneFile(path, *stream);
        EXPECT_EQ(Contents(path), AsText({tune.begin() + 123, tune.end()}));
        EXPECT_EQ(stream->Position(), tune.size());
    }
}

TEST_F(MusicFileTest, TheProgramsTuneIsWrittenWhole)
{
    std::string path = dir + "/bgm.mp3";
    WriteTuneFile(path);
    const std::span<const std::uint8_t> bgm = ResourceBytes("bgm");
    EXPECT_EQ(fs::file_size(path), 738242u);
    EXPECT_EQ(Contents(path), std::string(bgm.begin(), bgm.end()));
}

TEST_F(MusicFileTest, ATakenNameIsLeftAloneAndTheNextFreeOneUsed)
{
    const std::vector<std::uint8_t> tune = Tune();
    const std::string base = dir + "/110307094105027";
    const std::string other = dir + "other";

    // What was planted before the start: a file, a link to someone's file,
    // a link to where a file would go.
    const struct
    {
        const char* name;
        std::vector<std::string> plantedFiles;
        std::vector<std::string> plantedLinks;
        std::string expected;
    } cases[] = {
        {"file", {".mp3"}, {}, "-1.mp3"},
        {"link to a file", {}, {".mp3"}, "-1.mp3"},
        {"file and first alternative", {".mp3", "-1.mp3"}, {}, "-2.mp3"},
        {"link then file", {"-1.mp3"}, {".mp3"}, "-2.mp3"},
    };
    // Each case expects the first suffix not already planted, while planted files keep their text,
    // links stay links and their target is untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an emptied directory.
        fs::remove_all(dir);
        fs::create_directory(dir);
        std::ofstream(other) << "other's";
        for (const std::string& suffix : c.plantedFiles) {
            std::ofstream(base + suffix) << "planted";
        }
        for (const std::string& suffix : c.plantedLinks) {
            fs::create_symlink(other, base + suffix);
        }

        TBytesStream stream(tune.data(), tune.size());
        std::string path = base + ".mp3";
        WriteTuneFile(path, stream);

        EXPECT_EQ(path, base + c.expected);
        EXPECT_EQ(Contents(path), AsText(tune));
        EXPECT_EQ(Contents(other), "other's");
        for (const std::string& suffix : c.plantedFiles) {
            EXPECT_EQ(Contents(base + suffix), "planted");
        }
        for (const std::string& suffix : c.plantedLinks) {
            EXPECT_TRUE(fs::is_symlink(base + suffix));
        }
    }
}

TEST_F(MusicFileTest, GivesUpAfterABoundedNumberOfTakenNames)
{
    const std::string base = dir + "/110307094105027";
    std::ofstream(base + ".mp3") << "planted";
    // The base name and all of -1 to -1000 are taken, 1001 names, so every alternative is used up.
    for (int i = 1; i <= 1000; ++i) {
        std::ofstream(base + "-" + std::to_string(i) + ".mp3") << "planted";
    }
    const std::vector<std::uint8_t> tune = Tune();
    TBytesStream stream(tune.data(), tune.size());
    std::string path = base + ".mp3";
    try {
        WriteTuneFile(path, stream);
        FAIL() << "wrote " << path;
    } catch (const EFCreateError& error) {
        EXPECT_TRUE(error.NameTaken());
        // The message names path as WriteTuneFile left it.
        EXPECT_EQ(error.Message(), "Cannot create file \"" + path + "\". File exists");
    }
}

TEST_F(MusicFileTest, ADirectoryThatCannotTakeTheFileRaisesTheCreateMessage)
{
    const std::vector<std::uint8_t> tune = Tune();
    TBytesStream stream(tune.data(), tune.size());
    // A missing subdirectory fails for a reason other than a taken name, so no alternative is
    // tried and path stays as asked.
    std::string path = MusicPath(dir + "missing/", {2011, 3, 7, 9, 41, 5, 27});
    const std::string wanted = path;
    try {
        WriteTuneFile(path, stream);
        FAIL() << "wrote " << path;
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(), "Cannot create file \"" + wanted + "\". No such file or directory");
    }
    EXPECT_EQ(path, wanted);
}
