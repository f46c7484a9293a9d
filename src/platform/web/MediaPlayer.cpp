// The tune through Web Audio: the file on the in-memory file system is
// decoded once (Page.js keeps the sound while the file stays the same) and
// played as the imitation of the media control interface drives it
// (ImitatedMediaDevice.h). Its notices travel through the page's queue.
#include "AudioDevice.h"
#include "Backend.h"
#include "ImitatedMediaDevice.h"
#include "MediaDevice.h"
#include "Page.h"

#include <emscripten.h>

#include <map>
#include <memory>

using namespace platform;

namespace {

// The decoded length in milliseconds; on failure -1 and the browser's text.
EM_ASYNC_JS(int, page_audio_open, (const char* path, char** error),
    { return await Page.openAudio(UTF8ToString(path), error); });

class WebAudioDevice;
WebAudioDevice* playing = nullptr; // the one whose play is running

class WebAudioDevice final : public TAudioDevice
{
public:
    WebAudioDevice() = default;
    ~WebAudioDevice() override { Close(); }
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    std::optional<std::string> Open(const std::string& path) override
    {
        Close();
        char* error = nullptr;
        const int decoded = page_audio_open(path.c_str(), &error);
        if (decoded < 0) {
            return TakeString(error);
        }
        length = decoded;
        position = 0;
        open = true;
        return std::nullopt;
    }

    void Close() override
    {
        if (!open) {
            return;
        }
        Stop();
        page_audio_close();
        open = false;
    }

    bool Play(std::function<void()> ended) override
    {
        if (!open) {
            return false;
        }
        onEnd = std::move(ended);
        if (playing != this) {
            if (playing != nullptr) {
                playing->Stop();
            }
            playing = this;
            page_audio_play(position, static_cast<int>(++serial));
        }
        return true;
    }

    void Stop() override
    {
        if (playing == this) {
            position = page_audio_stop();
            playing = nullptr;
            ++serial;
        }
    }

    void Seek(int milliseconds) override
    {
        const bool wasPlaying = playing == this;
        Stop();
        position = milliseconds < 0 ? 0 : milliseconds > length ? length : milliseconds;
        if (wasPlaying) {
            playing = this;
            page_audio_play(position, static_cast<int>(++serial));
        }
    }

    int Position() const override { return playing == this ? page_audio_position() : position; }
    int Length() const override { return length; }
    bool Playing() const override { return playing == this && page_audio_position() < length; }

    void Ended(int endedSerial)
    {
        if (playing != this || endedSerial != static_cast<int>(serial)) {
            return;
        }
        playing = nullptr;
        position = length;
        if (onEnd) {
            const auto call = std::move(onEnd);
            call();
        }
    }

private:
    int length = 0;
    int position = 0;
    bool open = false;
    unsigned serial = 0;
    std::function<void()> onEnd;
};

} // namespace

void platform::AudioEnded(int serial)
{
    if (playing != nullptr) {
        playing->Ended(serial);
    }
}

struct TNoticeTarget::Impl
{
    // Posted notices hold this; they are dropped once the target is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

TNoticeTarget::TNoticeTarget(std::function<void(unsigned code)> onNotice)
    : onNotice(std::move(onNotice))
    , impl(std::make_unique<Impl>())
{
}

TNoticeTarget::~TNoticeTarget()
{
    *impl->alive = false;
}

void TNoticeTarget::Post(unsigned code)
{
    PostToGuiThread([this, code, alive = impl->alive] {
        if (*alive) {
            Raise(code);
        }
    });
}

std::unique_ptr<TMediaDevice> platform::OpenSystemMediaDevice(
    const std::string& path, bool notify, TNoticeTarget& target)
{
    return OpenImitatedDevice(std::make_unique<WebAudioDevice>(), path, notify, target);
}
