#pragma once
// The real window offscreen for fault tests: the temporary directory, the
// audio output and the tune file are what each test breaks, so the window is
// created by the test once its fault is in place.

#include "Application.h"
#include "Controls.h"
#include "Input.h"
#include "MediaPlayer.h"
#include "MessageBox.h"
#include "ScriptedAudioDevice.h"
#include "Shell.h"
#include "Tff0.h"
#include "WindowHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class FaultFixture : public testing::Test, protected WindowHarness
{
protected:
    std::unique_ptr<TScriptedAudio> audio; // none: the real output
    int notices = 0;
    int successfulNotices = 0;

    void TearDown() override
    {
        DestroyWindow();
        audio.reset();
    }

    void CreateWindow()
    {
        WindowHarness::CreateWindow();
        // Counts the notices the loop sees, then lets the window handle them.
        W().mm0->OnNotify = [this, loop = W().mm0->OnNotify] {
            ++notices;
            successfulNotices += W().mm0->NotifyValue() == TMPNotifyValue::Successful ? 1 : 0;
            loop();
        };
    }

    void DestroyWindow()
    {
        WindowHarness::DestroyWindow();
        boxes.clear();
    }

    void ClickStart() { SendMouseClick(*W().bb0, W().bb0->Width() / 2, W().bb0->Height() / 2); }

    // Plays until the game has ended once: the runner stays on the ground and
    // the cactus is kept in its way while the timers tick. False when no
    // question came.
    bool PlayUntilQuestion()
    {
        const std::size_t before = Questions().size();
        SendKey(W(), true, VK_SPACE);
        SendKey(W(), false, VK_SPACE);
        if (!S().running) {
            return false;
        }
        for (int step = 0; step < 100 && Questions().size() == before; ++step) {
            W().ci2->SetLeft(40);
            clock.Advance(10);
        }
        return Questions().size() > before;
    }

    static void PumpFor(std::chrono::milliseconds span)
    {
        const auto deadline = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < deadline) {
            Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    static void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    }
};

// A short tune, so that the loop comes round within a test.
inline const std::string kChime = GONDRAVI_SOURCE_DIR "/tests/audio/fixtures/chime.mp3";
