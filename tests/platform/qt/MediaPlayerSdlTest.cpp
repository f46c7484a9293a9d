// The player on the real output (SDL's dummy driver under test): a short
// tune played to its end, looped and stopped in real time.
#include "Application.h"
#include "Exceptions.h"
#include "Form.h"
#include "MediaPlayer.h"
#include "PlayerHost.h"
#include "SdlAudioDevice.h"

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

// 0.75 s: a quarter second at 1 kHz, then half a second at 300 Hz.
const std::string chime = GONDRAVI_SOURCE_DIR "/tests/audio/fixtures/chime.mp3";

class MediaPlayerSdlTest : public testing::Test
{
protected:
    MediaPlayerSdlTest()
    {
        player->OnNotify = [this] {
            notices.push_back(player->NotifyValue());
            onGuiThread = onGuiThread && std::this_thread::get_id() == guiThread;
        };
    }

    // Pumps until the condition holds or the time is up; true when it held.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Application->ProcessMessages();
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    static void PumpFor(std::chrono::milliseconds span)
    {
        PumpUntil([] { return false; }, span);
    }

    PlayerHost host;
    TMediaPlayer* player = host.player;
    std::vector<V> notices;
    const std::thread::id guiThread = std::this_thread::get_id();
    bool onGuiThread = true;
};

} // namespace

TEST_F(MediaPlayerSdlTest, TheDeviceTellsAHaltFromTheEnd)
{
    TSdlAudioDevice device;
    ASSERT_EQ(device.Open(chime), std::nullopt);
    EXPECT_NEAR(device.Length(), 750, 30);
    int ends = 0;
    ASSERT_TRUE(device.Play([&ends] { ++ends; }));
    PumpFor(300ms);
    device.Stop();
    const int stoppedAt = device.Position();
    PumpFor(1000ms);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(device.Playing());
    EXPECT_GT(stoppedAt, 0);
    EXPECT_LT(stoppedAt, device.Length());
    EXPECT_EQ(device.Position(), stoppedAt);

    // Going on from there reaches the end, which reads exactly as the length.
    ASSERT_TRUE(device.Play([&ends] { ++ends; }));
    EXPECT_TRUE(PumpUntil([&ends] { return ends == 1; }, 5s));
    EXPECT_FALSE(device.Playing());
    EXPECT_EQ(device.Position(), device.Length());
    PumpFor(200ms);
    EXPECT_EQ(ends, 1);
}
