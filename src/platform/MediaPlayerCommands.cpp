// The player's side of the media control interface, the same in every
// backend: the pending notify value, the rewind at the end, and the notices
// turned into NotifyValue and OnNotify.
#include "MediaPlayer.h"

#include "Application.h"
#include "Exceptions.h"
#include "MediaDevice.h"

struct TMediaPlayer::Impl
{
    explicit Impl(TMediaPlayer& player)
        : player(player)
        , target([this](unsigned code) { OnNotice(code); })
    {
    }

    // The next command takes the pending value; without one it gets its own default.
    bool TakeNotify(bool byDefault)
    {
        const bool value = notifyPending ? notifyValue : byDefault;
        notifyPending = false;
        return value;
    }

    void OnNotice(unsigned code)
    {
        switch (code) {
        case NoticeSuccessful:
            player.notifyValue = TMPNotifyValue::Successful;
            break;
        case NoticeSuperseded:
            player.notifyValue = TMPNotifyValue::Superseded;
            break;
        case NoticeAborted:
            player.notifyValue = TMPNotifyValue::Aborted;
            break;
        case NoticeFailure:
            player.notifyValue = TMPNotifyValue::Failure;
            break;
        default:
            break; // any other code leaves the value as it was
        }
        DispatchEvent([this] {
            if (player.OnNotify) {
                player.OnNotify();
            }
        });
    }

    TMediaPlayer& player;
    TNoticeTarget target;
    std::unique_ptr<TMediaDevice> device; // goes before the target it posts to
    bool notifyPending = false;
    bool notifyValue = false;
};

TMediaPlayer::TMediaPlayer(TForm& owner, const TControlDesc& desc)
    : TComponent(owner, desc)
    , impl(std::make_unique<Impl>(*this))
{
}

TMediaPlayer::~TMediaPlayer()
{
    if (impl->device) {
        impl->device->Close(false);
    }
}

void TMediaPlayer::Open()
{
    if (impl->device) {
        impl->device->Close(false);
        impl->device.reset();
    }
    const bool notify = impl->TakeNotify(false);
    impl->device = OpenMediaDevice(fileName, notify, impl->target);
}

void TMediaPlayer::Close()
{
    if (!impl->device) {
        return;
    }
    const bool notify = impl->TakeNotify(false);
    if (impl->device->Close(notify)) {
        impl->device.reset();
    }
}

void TMediaPlayer::Play()
{
    if (!impl->device) {
        throw EMCIDeviceError("No MCI device open");
    }
    TMediaDevice& device = *impl->device;
    // The rewind takes no pending value: it is the player's own, not the caller's.
    if (autoRewind && device.Position() == device.Length()) {
        device.Seek(0);
    }
    device.Play(impl->TakeNotify(true));
}

void TMediaPlayer::Stop()
{
    if (!impl->device) {
        throw EMCIDeviceError("No MCI device open");
    }
    impl->device->Stop(impl->TakeNotify(false));
}

void TMediaPlayer::SetNotify(bool value)
{
    impl->notifyPending = true;
    impl->notifyValue = value;
}

bool TMediaPlayer::DeviceOpen() const
{
    return impl->device != nullptr;
}
