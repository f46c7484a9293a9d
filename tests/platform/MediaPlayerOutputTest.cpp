// The player on the system's real output (SDL's dummy driver on Linux, MCI
// under Wine): a short tune played to its end, looped and stopped in real time.
#include "Application.h"
#include "Exceptions.h"
#include "Form.h"
#include "MediaPlayer.h"
#include "RealOutputTest.h"
#include "TestSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using V = TMPNotifyValue;

namespace {

class MediaPlayerOutputTest : public RealOutputTest
{
};

} // namespace

TEST_F(MediaPlayerOutputTest, PlaysToTheEndOnTheGuiThreadAndLoops)
{
    if (RunningUnderWine()) {
        // Measured with Wine 8.0's MCI: after a play has run to its end the
        // position reads 0, not the length, so the rewind is never asked for,
        // and a new play from there reaches no end and sends no notice.
        // Windows reports the length there, which the loop relies on.
        GTEST_SKIP() << "Wine's MCI: a play after the end never ends (the position reads 0, not the length)";
    }
    player->SetFileName(chime);
    player->Open();
    const auto started = std::chrono::steady_clock::now();
    player->Play();
    player->SetNotify(true);
    Application->ProcessMessages();
    EXPECT_TRUE(notices.empty()) << "Play must return while the tune plays";

    // The loop as the game runs it: every success restarts from the start.
    int restarts = 0;
    player->OnNotify = [this, &restarts] {
        notices.push_back(player->NotifyValue());
        onGuiThread = onGuiThread && std::this_thread::get_id() == guiThread;
        if (player->NotifyValue() == V::Successful && restarts < 1) {
            ++restarts;
            player->Play();
            player->SetNotify(true);
        }
    };
    ASSERT_TRUE(PumpUntil([this] { return notices.size() == 2; }, 10s));
    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(notices, (std::vector<V> {V::Successful, V::Successful}));
    EXPECT_TRUE(onGuiThread);
    // Two whole passes of the 0.75 s tune, not a quick failure.
    EXPECT_GE(elapsed, 1200ms);
    player->Close();
}

TEST_F(MediaPlayerOutputTest, AStopIsNotTakenForTheEnd)
{
    player->SetFileName(chime);
    player->Open();
    player->Play();
    PumpFor(200ms);
    player->Stop();
    PumpFor(1500ms);
    EXPECT_EQ(notices, std::vector<V> {V::Aborted});
    player->Close();
}

TEST_F(MediaPlayerOutputTest, FilesThatCannotBePlayedFailToOpen)
{
    const fs::path dir = MakeTemporaryDirectory("gondravi-output");
    const fs::path garbage = dir / "garbage.mp3";
    std::ofstream(garbage) << std::string(4096, 'g');
    const fs::path empty = dir / "empty.mp3";
    std::ofstream {empty};

    for (const fs::path& path : {dir / "missing.mp3", garbage, empty}) {
        SCOPED_TRACE(path.string());
        player->SetFileName(path.string());
        try {
            player->Open();
            ADD_FAILURE() << "opened";
        } catch (const EMCIDeviceError& error) {
            EXPECT_FALSE(error.Message().empty());
        }
        EXPECT_FALSE(player->DeviceOpen());
    }
    fs::remove_all(dir);
}
