#pragma once
// The player on the system's real output, in real time: a short tune, a
// pump that waits for a condition, the notices as they arrive and whether
// each arrived on the GUI thread.

#include "Application.h"
#include "MediaPlayer.h"
#include "PlayerHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// 0.75 s: a quarter second at 1 kHz, then half a second at 300 Hz.
inline const std::string chime = GONDRAVI_SOURCE_DIR "/tests/audio/fixtures/chime.mp3";

class RealOutputTest : public testing::Test
{
protected:
    RealOutputTest()
    {
        player->OnNotify = [this] {
            notices.push_back(player->NotifyValue());
            onGuiThread = onGuiThread && std::this_thread::get_id() == guiThread;
        };
    }

    // Pumps until the condition holds or the time is up; true when it held.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
    {
        using namespace std::chrono_literals;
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
    std::vector<TMPNotifyValue> notices;
    const std::thread::id guiThread = std::this_thread::get_id();
    bool onGuiThread = true;
};
