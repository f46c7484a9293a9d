// A temporary directory that cannot take the tune's file: one error box at
// creation, the window open with its pictures, every preparation failing at
// opening the tune, and the game playing all the same.
#include "FaultFixture.h"

#include <csignal>
#include <sys/resource.h>

using TemporaryDirectory = FaultFixture;

TEST_F(TemporaryDirectory, MissingOrUnwritable)
{
    struct Case
    {
        const char* what;
        std::string dir;
    };
    const Case cases[] = {
        {"missing", (tempDir / "never" / "made").string()},
        // Refused even to root, whom no mode bit would stop.
        {"unwritable", "/sys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DestroyWindow();
        setenv("TMPDIR", c.dir.c_str(), 1);
        CreateWindow();

        auto errors = ErrorBoxes();
        if (errors.size() != 1u) {
            ADD_FAILURE() << errors.size() << " error boxes at creation; the tune went to " << S().musicPath;
            continue;
        }
        EXPECT_EQ(errors[0].caption, "Gondravi");
        EXPECT_EQ(errors[0].flags, MB_OK | MB_ICONERROR);
        EXPECT_EQ(S().musicPath.rfind(c.dir + "//", 0), 0u) << S().musicPath;
        EXPECT_EQ(errors[0].text.rfind("Cannot create file \"" + S().musicPath + "\". ", 0), 0u)
            << errors[0].text;
        EXPECT_EQ(errors[0].text.back(), '.');
        EXPECT_EQ(W().ci4->Width(), 41) << "the pictures came before the error";
        EXPECT_EQ(W().ci0->Width(), 1196);
        EXPECT_EQ(W().ci2->Width(), 24);
        EXPECT_EQ(W().mm0->FileName(), "");

        ClickStart();
        errors = ErrorBoxes();
        ASSERT_EQ(errors.size(), 2u) << "the preparation did not fail at opening the tune";
        EXPECT_EQ(errors[1].caption, "Gondravi");
        EXPECT_FALSE(W().mm0->DeviceOpen());
        EXPECT_TRUE(W().cp1->Visible());
        EXPECT_FALSE(W().cp2->Visible());

        // A game without music; its replay fails at the same step and plays on.
        ASSERT_TRUE(PlayUntilQuestion());
        EXPECT_EQ(ErrorBoxes().size(), 3u);
        EXPECT_EQ(S().hiScore, 1);
        ASSERT_TRUE(PlayUntilQuestion()) << "the game after the failed replay does not play";
        EXPECT_EQ(ErrorBoxes().size(), 4u);
        EXPECT_FALSE(std::filesystem::exists(S().musicPath));
    }
}

TEST_F(TemporaryDirectory, FullWhileTheTuneIsWritten)
{
    // A file size limit stands in for a full disk: the write falls short.
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    CreateWindow();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    const auto errors = ErrorBoxes();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Stream write error.");
    EXPECT_EQ(errors[0].caption, "Gondravi");
    EXPECT_EQ(W().mm0->FileName(), "");
    EXPECT_EQ(std::filesystem::file_size(S().musicPath), 64u * 1024) << "the part that fitted stays";

    ClickStart();
    EXPECT_EQ(ErrorBoxes().size(), 2u) << "the preparation fails at opening the tune";
    ASSERT_TRUE(PlayUntilQuestion());
    // Closing still deletes what was written.
    const std::string path = S().musicPath;
    W().Close();
    EXPECT_FALSE(std::filesystem::exists(path));
}
