/*
 * Tests file creation, writing and deletion, the temporary directory, the local clock and deletion
 * at exit. The FilesTest fixture gives each test a fresh directory made by mkdtemp and removes it,
 * with whatever the test left inside, in TearDown. Contents reads a file back byte for byte.
 * ScopedEnv sets or unsets one environment variable for a scope and puts back its earlier state
 * when the scope ends.
 */
#include "Files.h"
#include "Exceptions.h"
#include "FontConfiguration.h"
#include "QtWidgets.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the trailing XXXXXX in place, so the string's own buffer is passed
        // and afterwards holds the name of the directory it created.
        std::string pattern = (fs::temp_directory_path() / "gondravi-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // Tests that take permissions away from dir restore owner_all before they end, so this removal
    // can reach the files inside.
    void TearDown() override { fs::remove_all(dir); }

    static std::string Contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
};

// A null value unsets the variable rather than setting it to an empty string.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value)
        : name(name)
    {
        if (const char* old = std::getenv(name)) {
            saved = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (saved) {
            ::setenv(name, saved->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // Only the pointer is kept, so the caller's string must outlive this object; the tests pass
    // string literals.
    const char* name;
    // Empty when the variable was unset at construction, so the destructor unsets it instead of
    // setting it to an empty value.
    std::optional<std::string> saved;
};

} // namespace

TEST_F(FilesTest, NewFileHoldsWhatWasWrittenAndOnlyItsOwnerMayReadIt)
{
    const std::string path = (dir / "tune.mp3").string();
    {
        TNewFile file(path);
        file.Write("abc", 3);
        // A zero-length write must neither fail nor change what was written before it.
        file.Write("", 0);
        file.Write("de", 2);
    }
    EXPECT_EQ(Contents(path), "abcde");
    struct stat info
    {
    };
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    // Masking with 07777 drops the file-type bits, so 0600 means owner read and write and nothing
    // else, with no setuid, setgid or sticky bit.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(FilesTest, NewFileNeitherReplacesNorFollowsWhatHasTheName)
{
    const fs::path planted = dir / "planted.mp3";
    std::ofstream(planted) << "someone else's";
    const fs::path target = dir / "target";
    std::ofstream(target) << "kept";
    const fs::path link = dir / "link.mp3";
    fs::create_symlink(target, link);
    const fs::path dangling = dir / "dangling.mp3";
    fs::create_symlink(dir / "nowhere", dangling);

    for (const fs::path& taken : {planted, link, dangling}) {
        SCOPED_TRACE(taken.string());
        try {
            TNewFile file(taken.string());
            ADD_FAILURE() << "created over an existing name";
        } catch (const EFCreateError& error) {
            EXPECT_TRUE(error.NameTaken());
            EXPECT_EQ(error.Message(), "Cannot create file \"" + taken.string() + "\". File exists");
        }
    }
    EXPECT_EQ(Contents(planted), "someone else's");
    EXPECT_EQ(Contents(target), "kept");
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST_F(FilesTest, CreateErrorNamesThePathAndTheSystemReason)
{
    // The doubled slash must appear unchanged in the message, which quotes the path exactly as it
    // was given.
    const std::string missing = (dir / "missing").string() + "//x.mp3";
    try {
        TNewFile file(missing);
        FAIL() << "created in a missing directory";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(), "Cannot create file \"" + missing + "\". No such file or directory");
        EXPECT_FALSE(error.NameTaken());
    }
}

TEST_F(FilesTest, CreateErrorInAReadOnlyDirectory)
{
    // Root bypasses the directory's permission bits, so the create would succeed and the test
    // would prove nothing.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only directories";
    }
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string locked = (dir / "x.mp3").string();
    try {
        TNewFile file(locked);
        ADD_FAILURE() << "created in a read-only directory";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(), "Cannot create file \"" + locked + "\". Permission denied");
    }
    // Restored even when the check fails, because a failure only adds to the report and does not
    // return early; TearDown needs write access to delete.
    fs::permissions(dir, fs::perms::owner_all);
}

TEST_F(FilesTest, WriteGoesOnAfterAPartialWriteAndFailsWhenTheDiskTakesNoMore)
{
    // A file size limit makes the system accept only part of a write, then nothing.
    const std::string path = (dir / "short.mp3").string();
    TNewFile file(path);
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which would end the process by default; ignored, the
    // over-limit write fails with an error instead. The first write then takes 10 bytes, and the
    // retry of the rest takes none.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string data(100, 'x');
    bool raised = false;
    try {
        file.Write(data.data(), data.size());
    } catch (const EWriteError& error) {
        raised = error.Message() == "Stream write error";
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(raised);
    EXPECT_EQ(Contents(path), std::string(10, 'x'));
}

TEST_F(FilesTest, DeleteFileReportsWhetherSomethingWasDeleted)
{
    const fs::path path = dir / "gone.mp3";
    std::ofstream(path) << "x";
    EXPECT_TRUE(DeleteFile(path.string()));
    EXPECT_FALSE(fs::exists(path));
    // The name is already gone, so false tells nothing was deleted.
    EXPECT_FALSE(DeleteFile(path.string()));
}

TEST(TempPathTest, FollowsTheEnvironmentAndEndsWithTheSeparator)
{
    const struct
    {
        const char* tmpdir;
        std::string expected;
    } cases[] = {
        {"/var/tmp", "/var/tmp/"},
        {"/var/tmp/", "/var/tmp/"},
        {nullptr, "/tmp/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpdir != nullptr ? c.tmpdir : "(unset)");
        // Built inside the loop, so each case starts from the variable's original state.
        ScopedEnv env("TMPDIR", c.tmpdir);
        EXPECT_EQ(GetTempPath(), c.expected);
    }
}

TEST(NowTest, IsTheLocalTimeWithMilliseconds)
{
    // Five hours east of UTC, so a clock read as UTC, or a month or year off
    // by the usual offsets, shows.
    ScopedEnv zone("TZ", "XYZ-5");
    ::tzset();
    // time() reads a coarser clock that may lag a second boundary.
    timespec before {};
    ::clock_gettime(CLOCK_REALTIME, &before);
    const TLocalTime now = Now();
    timespec after {};
    ::clock_gettime(CLOCK_REALTIME, &after);

    bool matched = false;
    // Now() may have read any second between the two clock readings, so each one is tried.
    // Example: t = 0 becomes shifted = 18000, which gmtime reads as 1970-01-01 05:00:00, the local
    // time in XYZ-5.
    for (std::time_t t = before.tv_sec; t <= after.tv_sec; ++t) {
        const std::time_t shifted = t + 5 * 3600;
        std::tm expected {};
        ::gmtime_r(&shifted, &expected);
        matched = matched
            || (now.year == expected.tm_year + 1900 && now.month == expected.tm_mon + 1
                && now.day == expected.tm_mday && now.hour == expected.tm_hour
                && now.minute == expected.tm_min && now.second == expected.tm_sec);
    }
    EXPECT_TRUE(matched) << now.year << "-" << now.month << "-" << now.day << " " << now.hour << ":"
                         << now.minute << ":" << now.second;
    EXPECT_GE(now.millisecond, 0);
    EXPECT_LE(now.millisecond, 999);
}

TEST(DeleteFileAtExitTest, TheFileGoesWhenTheProcessExitsUnasked)
{
    char pattern[] = "/tmp/gondravi-atexit.XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/tune.mp3";
    // The child has only the forking thread: no other may be holding a lock
    // then, as the application's font reading may while it runs.
    platform::FontConfigurationReader::Wait();
    // The child registers the deletion and then leaves through std::exit without deleting the file
    // itself; the parent checks that the file is gone and that the exit status is 1.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            TNewFile file(path);
        }
        DeleteFileAtExit(path);
        std::exit(1); // as the toolkit does when the display goes away
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::remove_all(dir);
}
