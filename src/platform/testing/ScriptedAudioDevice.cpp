/*
 * Scripts the audio output for tests. A TScriptedAudio installs a factory whose devices all share
 * its State, so what devices record the test reads, and what the test sets devices report.
 * FinishPlay posts the end to the GUI queue. The serial, bumped by every Play, Stop and Close,
 * drops an end that a later command has overtaken. Only one object may be installed at a time.
 */
#include "ScriptedAudioDevice.h"

#include "AudioDevice.h"
#include "Backend.h"
#include "MediaDevice.h"

#include <functional>
#include <stdexcept>

struct TScriptedAudio::State
{
    std::vector<std::string> log;
    bool open = false;
    bool playing = false;
    std::string path;
    int length = 46106;
    int position = 0;
    // Consumed by the next Open, which returns it as that open's error.
    std::optional<std::string> failNextOpen;
    std::function<void()> onEnd;
    // Bumped by every command that ends or replaces a play, so that an end
    // posted before it is dropped.
    unsigned serial = 0;
};

namespace {

// The State of the installed TScriptedAudio, empty when none; the constructor checks it to allow
// only one.
std::shared_ptr<TScriptedAudio::State> installed;

class TScriptedAudioDevice final : public TAudioDevice
{
public:
    explicit TScriptedAudioDevice(std::shared_ptr<TScriptedAudio::State> state)
        : state(std::move(state))
    {
    }
    ~TScriptedAudioDevice() override
    {
        // Only an opened device logs a Close here, so a device whose Open failed or never ran
        // leaves the log as it was.
        if (opened) {
            Close();
        }
    }
    TScriptedAudioDevice(const TScriptedAudioDevice&) = delete;
    TScriptedAudioDevice& operator=(const TScriptedAudioDevice&) = delete;

    std::optional<std::string> Open(const std::string& path) override
    {
        state->log.push_back("Open " + path);
        if (state->failNextOpen) {
            // It is taken out and reset, so the failure hits one Open only. The device stays
            // unopened, and the State keeps its earlier path.
            std::optional<std::string> error = std::move(state->failNextOpen);
            state->failNextOpen.reset();
            return error;
        }
        opened = true;
        state->open = true;
        state->path = path;
        state->position = 0;
        return std::nullopt;
    }
    void Close() override
    {
        state->log.emplace_back("Close");
        EndPlay();
        opened = false;
        state->open = false;
        state->path.clear();
    }
    bool Play(std::function<void()> onEnd) override
    {
        state->log.emplace_back("Play");
        // Play bumps the serial even when already playing, so an end posted for the previous play
        // is dropped.
        ++state->serial;
        state->playing = true;
        state->onEnd = std::move(onEnd);
        return true;
    }
    void Stop() override
    {
        state->log.emplace_back("Stop");
        EndPlay();
    }
    void Seek(int milliseconds) override
    {
        state->log.push_back("Seek " + std::to_string(milliseconds));
        state->position = milliseconds;
    }
    int Position() const override { return state->position; }
    int Length() const override { return state->length; }
    bool Playing() const override { return state->playing; }

private:
    // Shared by Stop and Close: bumping the serial drops any end already posted.
    void EndPlay()
    {
        ++state->serial;
        state->playing = false;
        state->onEnd = nullptr;
    }

    std::shared_ptr<TScriptedAudio::State> state;
    bool opened = false;
};

} // namespace

TScriptedAudio::TScriptedAudio()
    : state(std::make_shared<State>())
{
    if (installed) {
        throw std::logic_error("a scripted audio output is already installed");
    }
    installed = state;
    // The factory holds its own reference to the State, so devices it made keep working after this
    // object uninstalls.
    SetAudioDeviceFactory([state = state] { return std::make_unique<TScriptedAudioDevice>(state); });
}

TScriptedAudio::~TScriptedAudio()
{
    if (installed == state) {
        installed.reset();
        SetAudioDeviceFactory({});
    }
}

const std::vector<std::string>& TScriptedAudio::Log() const
{
    return state->log;
}

void TScriptedAudio::ClearLog()
{
    state->log.clear();
}

bool TScriptedAudio::IsOpen() const
{
    return state->open;
}

bool TScriptedAudio::IsPlaying() const
{
    return state->playing;
}

std::string TScriptedAudio::OpenPath() const
{
    return state->path;
}

void TScriptedAudio::FinishPlay()
{
    if (!state->playing) {
        throw std::logic_error("FinishPlay: nothing plays");
    }
    state->playing = false;
    state->position = state->length;
    std::function<void()> onEnd = std::move(state->onEnd);
    state->onEnd = nullptr;
    // This is the serial at finish time. A Play, Stop or Close before the pump bumps it, and the
    // posted end is then skipped.
    const unsigned serial = state->serial;
    // Posted, as the real output's end is: the test's next pump delivers it.
    platform::PostToGuiThread([weak = std::weak_ptr<State>(state), serial, onEnd] {
        const std::shared_ptr<State> current = weak.lock();
        if (current && current->serial == serial && onEnd) {
            onEnd();
        }
    });
}

void TScriptedAudio::FailNextOpen(const std::string& text)
{
    state->failNextOpen = text;
}

int TScriptedAudio::Length() const
{
    return state->length;
}

void TScriptedAudio::SetLength(int milliseconds)
{
    state->length = milliseconds;
}

int TScriptedAudio::Position() const
{
    return state->position;
}

void TScriptedAudio::SetPosition(int milliseconds)
{
    state->position = milliseconds;
}
