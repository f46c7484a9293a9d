// The player on the real output (SDL's dummy driver under test): a short
// tune played to its end, looped and stopped in real time.
#include "Application.h"
#include "Exceptions.h"
#include "Form.h"
#include "MediaPlayer.h"
#include "RealOutputTest.h"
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

class MediaPlayerSdlTest : public RealOutputTest
{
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
