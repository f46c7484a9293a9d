#pragma once
// The real main window on the offscreen platform, with message boxes answered
// by the test, the shell recorded and the audio output scripted.

#include "Application.h"
#include "Controls.h"
#include "MediaPlayer.h"
#include "MessageBox.h"
#include "ScriptedAudioDevice.h"
#include "Shell.h"
#include "Tff0.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class WindowFixture : public testing::Test
{
protected:
    std::vector<TMessageBoxCall> boxes;
    std::deque<int> answers; // answers to the questions, in order; Yes when none is left
    std::function<void()> onQuestion; // runs while a question is open
    std::vector<std::string> opened;
    std::filesystem::path tempDir;
    std::unique_ptr<TScriptedAudio> audio = std::make_unique<TScriptedAudio>();

    void SetUp() override
    {
        char pattern[] = "/tmp/gondravi-ui.XXXXXX";
        tempDir = mkdtemp(pattern);
        setenv("TMPDIR", tempDir.c_str(), 1);
        SetMessageBoxResponder([this](const TMessageBoxCall& call) {
            boxes.push_back(call);
            if ((call.flags & MB_YESNO) == 0) {
                return int(IDOK);
            }
            if (onQuestion) {
                onQuestion();
            }
            const int answer = answers.empty() ? int(IDYES) : answers.front();
            if (!answers.empty()) {
                answers.pop_front();
            }
            return answer;
        });
        SetShellOpenHandler([this](const std::string& address) { opened.push_back(address); });
        Application->SetTitle("Gondravi");
        CreateWindow();
    }

    void TearDown() override
    {
        Application->DestroyForms();
        ff0 = nullptr;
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

    // A click on the start button, through the toolkit as the mouse would.
    void ClickStart() { W().bb0->SendMouseClick(W().bb0->Width() / 2, W().bb0->Height() / 2); }

    void Press(TKey key, TShiftState shift = 0, bool repeat = false)
    {
        W().SendKey(true, key, shift, repeat);
    }
    void Release(TKey key, TShiftState shift = 0, bool repeat = false)
    {
        W().SendKey(false, key, shift, repeat);
    }
};
