#include "ImitatedMediaDevice.h"

#include "AudioDevice.h"
#include "Exceptions.h"

namespace {

class ImitatedMediaDevice final : public TMediaDevice
{
public:
    ImitatedMediaDevice(std::unique_ptr<TAudioDevice> audio, TNoticeTarget& target)
        : audio(std::move(audio))
        , target(target)
    {
    }

    ~ImitatedMediaDevice() override
    {
        if (open) {
            audio->Close();
        }
    }
    ImitatedMediaDevice(const ImitatedMediaDevice&) = delete;
    ImitatedMediaDevice& operator=(const ImitatedMediaDevice&) = delete;

    void Open(const std::string& path, bool notify)
    {
        if (const std::optional<std::string> error = audio->Open(path)) {
            throw EMCIDeviceError(error->empty() ? "Unknown error code" : *error);
        }
        open = true;
        if (notify) {
            target.Post(NoticeSuccessful);
        }
    }

    bool Close(bool notify) override
    {
        SettlePlayNotice();
        audio->Close();
        open = false;
        if (notify) {
            target.Post(NoticeSuccessful);
        }
        return true;
    }

    void Stop(bool notify) override
    {
        SettlePlayNotice();
        audio->Stop();
        if (notify) {
            target.Post(NoticeSuccessful);
        }
    }

    void Seek(int milliseconds) override { audio->Seek(milliseconds); }

    void Play(bool notify) override
    {
        if (notify) {
            SettlePlayNotice();
        }
        const unsigned serial = ++playSerial;
        const bool started = audio->Play([this, serial] {
            if (serial == playSerial && playNoticeWanted) {
                playNoticeWanted = false;
                // Already a posted event: raise now rather than queue again.
                target.Raise(NoticeSuccessful);
            }
        });
        // A play the output refused reports nothing, as no play took place.
        playNoticeWanted = started && (notify || playNoticeWanted);
    }

    int Position() const override { return audio->Position(); }
    int Length() const override { return audio->Length(); }

private:
    // A stop, close or newer play settles the notice the running play waits
    // for: cut short, unless the play had already reached its end and only
    // the report of it is still on its way.
    void SettlePlayNotice()
    {
        if (playNoticeWanted) {
            playNoticeWanted = false;
            target.Post(audio->Playing() ? NoticeAborted : NoticeSuccessful);
        }
    }

    std::unique_ptr<TAudioDevice> audio;
    TNoticeTarget& target;
    bool open = false;
    bool playNoticeWanted = false;
    // Tells the end of the current play from the end of one it replaced.
    unsigned playSerial = 0;
};

} // namespace

std::unique_ptr<TMediaDevice> OpenImitatedDevice(
    std::unique_ptr<TAudioDevice> audio, const std::string& path, bool notify, TNoticeTarget& target)
{
    auto device = std::make_unique<ImitatedMediaDevice>(std::move(audio), target);
    device->Open(path, notify);
    return device;
}
