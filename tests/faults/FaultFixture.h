#pragma once
// The real window offscreen for fault tests: the temporary directory, the
// audio output and the tune file are what each test breaks, so the window is
// created by the test once its fault is in place.

#include "Application.h"
#include "Controls.h"
#include "MediaPlayer.h"
#include "MessageBox.h"
#include "ScriptedAudioDevice.h"
#include "Shell.h"
#include "Tff0.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class FaultFixture : public testing::Test
{
protected:
    std::vector<TMessageBoxCall> boxes;
    std::filesystem::path tempDir;
    std::unique_ptr<TScriptedAudio> audio; // none: the real output
    int notices = 0;
    int successfulNotices = 0;

    void SetUp() override
    {
        char pattern[] = "/tmp/gondravi-faults.XXXXXX";
        tempDir = mkdtemp(pattern);
        setenv("TMPDIR", tempDir.c_str(), 1);
        SetMessageBoxResponder([this](const TMessageBoxCall& call) {
            boxes.push_back(call);
            return (call.flags & MB_YESNO) ? int(IDYES) : int(IDOK);
        });
        SetShellOpenHandler([](const std::string&) {});
        Application->SetTitle("Gondravi");
    }

    void TearDown() override
    {
        DestroyWindow();
        audio.reset();
        SetMessageBoxResponder({});
        SetShellOpenHandler({});
        unsetenv("TMPDIR");
        std::filesystem::remove_all(tempDir);
    }

    void CreateWindow()
    {
        auto form = std::make_unique<Tff0>();
        ff0 = form.get();
        Application->CreateForm(std::move(form));
        Application->ShowMainForm();
        Application->ProcessMessages();
        // Counts the notices the loop sees, then lets the window handle them.
        W().mm0->OnNotify = [this, loop = W().mm0->OnNotify] {
            ++notices;
            successfulNotices += W().mm0->NotifyValue() == TMPNotifyValue::Successful ? 1 : 0;
            loop();
        };
    }

    // Also deletes the tune's file, wherever a broken temporary directory put it.
    void DestroyWindow()
    {
        if (ff0 != nullptr && !ff0->state.musicPath.empty()) {
            std::error_code ignored;
            std::filesystem::remove(ff0->state.musicPath, ignored);
        }
        Application->DestroyForms();
        ff0 = nullptr;
        boxes.clear();
    }

    Tff0& W() { return *ff0; }
    GameState& S() { return ff0->state; }

    std::vector<TMessageBoxCall> ErrorBoxes() const
    {
        std::vector<TMessageBoxCall> errors;
        for (const TMessageBoxCall& box : boxes) {
            if ((box.flags & MB_YESNO) == 0) {
                errors.push_back(box);
            }
        }
        return errors;
    }

    int Questions() const { return static_cast<int>(boxes.size() - ErrorBoxes().size()); }

    void ClickStart() { W().bb0->SendMouseClick(W().bb0->Width() / 2, W().bb0->Height() / 2); }

    // Handlers run as the message loop runs them: an error goes to the error box.
    void Loop(const std::function<void()>& handler) { DispatchEvent(handler); }

    // Plays until the game has ended once: the runner stays on the ground and
    // the cactus is put in its way. False when no question came.
    bool PlayUntilQuestion()
    {
        const int before = Questions();
        W().SendKey(true, VK_SPACE);
        W().SendKey(false, VK_SPACE);
        if (!S().running) {
            return false;
        }
        for (int tick = 0; tick < 10 && Questions() == before; ++tick) {
            Loop([this] { W().t0Timer(); });
            W().ci2->SetLeft(40);
            Loop([this] { W().t1Timer(); });
        }
        return Questions() > before;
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
