#pragma once
// What every test of the real main window needs: a private temporary directory
// as the temporary directory, every message box answered by the test and recorded, the browser
// kept out, the application titled as at start-up, the window itself, and the
// clock: its timers tick only when the test advances it.

#include "Application.h"
#include "Controls.h"
#include "MediaPlayer.h"
#include "MessageBox.h"
#include "MessageBoxResponder.h"
#include "ShellOpenHandler.h"
#include "TestClock.h"
#include "TestSystem.h"
#include "Tff0.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

class WindowHarness
{
public:
    TTestClock clock; // first in, last out: no window outlives it
    std::vector<TMessageBoxCall> boxes;
    std::vector<std::string> opened; // addresses the shell was asked to open
    std::filesystem::path tempDir;
    // Answers the end-of-game questions; Yes when unset. Error boxes get OK.
    std::function<int(const TMessageBoxCall& call)> answerQuestion;

    WindowHarness()
    {
        tempDir = MakeTemporaryDirectory("gondravi-window");
        UseTemporaryDirectory(tempDir.string());
        SetMessageBoxResponder([this](const TMessageBoxCall& call) {
            boxes.push_back(call);
            if ((call.flags & MB_YESNO) == 0) {
                return int(IDOK);
            }
            return answerQuestion ? answerQuestion(call) : int(IDYES);
        });
        SetShellOpenHandler([this](const std::string& address) { opened.push_back(address); });
        Application->SetTitle("Gondravi");
    }

    virtual ~WindowHarness()
    {
        DestroyWindow();
        SetMessageBoxResponder({});
        SetShellOpenHandler({});
        UseTemporaryDirectory("");
        std::error_code ignored;
        std::filesystem::remove_all(tempDir, ignored);
    }

    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;

    void CreateWindow()
    {
        auto form = std::make_unique<Tff0>();
        ff0 = form.get();
        Application->CreateForm(std::move(form));
        Application->ShowMainForm();
        Application->ProcessMessages();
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
    }

    Tff0& W() { return *ff0; }
    GameState& S() { return ff0->state; }

    std::vector<TMessageBoxCall> ErrorBoxes() const { return Boxes(false); }
    std::vector<TMessageBoxCall> Questions() const { return Boxes(true); }

private:
    std::vector<TMessageBoxCall> Boxes(bool questions) const
    {
        std::vector<TMessageBoxCall> found;
        for (const TMessageBoxCall& box : boxes) {
            if (((box.flags & MB_YESNO) != 0) == questions) {
                found.push_back(box);
            }
        }
        return found;
    }
};
