// A machine without a working audio output. The output is opened once per
// process, so this is the first test here to use the real one; ctest runs it
// in a process of its own anyway.
#include "FaultFixture.h"

namespace {

class AudioOutput : public FaultFixture
{
protected:
    void TearDown() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FaultFixture::TearDown();
    }
};

} // namespace

TEST_F(AudioOutput, NoOutputPlaysSilentlyWithoutAnErrorBoxAndStillLoops)
{
    setenv("SDL_AUDIODRIVER", "gondravi-no-such-driver", 1);
    CreateWindow();
    // The short tune in the tune's place, so that its end comes within the test.
    CopyFile(kChime, S().musicPath);

    testing::internal::CaptureStderr();
    ClickStart();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no audio output"), std::string::npos) << said;
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    ASSERT_TRUE(W().mm0->DeviceOpen());
    EXPECT_TRUE(W().cp1->Visible());

    // The timers wait for a key, so only the tune runs: every end restarts it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (successfulNotices < 3 && std::chrono::steady_clock::now() < deadline) {
        PumpFor(std::chrono::milliseconds(50));
    }
    EXPECT_GE(successfulNotices, 3) << "the silent tune did not come round";
    EXPECT_TRUE(W().mm0->DeviceOpen());

    ASSERT_TRUE(PlayUntilQuestion());
    EXPECT_TRUE(ErrorBoxes().empty());
    EXPECT_TRUE(W().mm0->DeviceOpen()) << "Yes prepared the next game with its tune";
}

// Run only by its own ctest entry, which puts an empty sound library first on
// the library path of a fresh process (the loader reads it once, at start).
TEST_F(AudioOutput, DISABLED_MissingSoundLibraryIsAnOpenErrorAndTheGamePlaysOn)
{
    CreateWindow();
    ClickStart();
    const auto errors = ErrorBoxes();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].caption, "Gondravi");
    EXPECT_EQ(errors[0].text.rfind("The sound library libSDL2_mixer-2.0.so.0 could not be loaded (", 0), 0u)
        << errors[0].text;
    EXPECT_FALSE(W().mm0->DeviceOpen());
    EXPECT_TRUE(W().cp1->Visible());
    ASSERT_TRUE(PlayUntilQuestion()) << "the game plays without its tune";
}
