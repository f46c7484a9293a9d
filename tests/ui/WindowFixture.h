#pragma once
// The real main window on the offscreen platform, created for every test, with
// the audio output scripted.

#include "Input.h"
#include "ScriptedAudioDevice.h"
#include "WindowHarness.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

class WindowFixture : public testing::Test, protected WindowHarness
{
protected:
    std::deque<int> answers; // answers to the questions, in order; Yes when none is left
    std::function<void()> onQuestion; // runs while a question is open
    std::unique_ptr<TScriptedAudio> audio = std::make_unique<TScriptedAudio>();

    void SetUp() override
    {
        answerQuestion = [this](const TMessageBoxCall&) {
            if (onQuestion) {
                onQuestion();
            }
            if (answers.empty()) {
                return int(IDYES);
            }
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        };
        CreateWindow();
    }

    // A click on the start button, through the toolkit as the mouse would.
    void ClickStart() { SendMouseClick(*W().bb0, W().bb0->Width() / 2, W().bb0->Height() / 2); }

    void Press(TKey key, TShiftState shift = 0, bool repeat = false)
    {
        SendKey(W(), true, key, shift, repeat);
    }
    void Release(TKey key, TShiftState shift = 0, bool repeat = false)
    {
        SendKey(W(), false, key, shift, repeat);
    }
};
