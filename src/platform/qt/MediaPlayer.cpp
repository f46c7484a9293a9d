#include "MediaPlayer.h"

#include "Application.h"
#include "AudioDevice.h"
#include "Exceptions.h"

#include <QMetaObject>
#include <QObject>

struct TMediaPlayer::Impl
{
    explicit Impl(TMediaPlayer& player)
        : player(player)
    {
    }

    // The next command takes the pending value; without one it gets its own default.
    bool TakeNotify(bool byDefault)
    {
        const bool value = notifyPending ? notifyValue : byDefault;
        notifyPending = false;
        return value;
    }

    void Post(TMPNotifyValue value)
    {
        // Queued through an object that dies with the player, so a notice
        // still waiting when the player goes is dropped.
        QMetaObject::invokeMethod(
            &context, [this, value] { Raise(value); }, Qt::QueuedConnection);
    }

    void Raise(TMPNotifyValue value)
    {
        player.notifyValue = value;
        DispatchEvent([this] {
            if (player.OnNotify) {
                player.OnNotify();
            }
        });
    }

    // A stop, close or newer play settles the notice the running play waits
    // for: cut short, unless the play had already reached its end and only
    // the report of it is still on its way.
    void SettlePlayNotice(TMPNotifyValue cutShort)
    {
        if (playNoticeWanted) {
            playNoticeWanted = false;
            Post(device->Playing() ? cutShort : TMPNotifyValue::Successful);
        }
    }

    void CloseDevice()
    {
        SettlePlayNotice(TMPNotifyValue::Aborted);
        device->Close();
        device.reset();
    }

    TMediaPlayer& player;
    std::unique_ptr<TAudioDevice> device;
    bool notifyPending = false;
    bool notifyValue = false;
    bool playNoticeWanted = false;
    // Tells the end of the current play from the end of one it replaced.
    unsigned playSerial = 0;
    QObject context;
};

TMediaPlayer::TMediaPlayer(TForm& owner, const TControlDesc& desc)
    : TComponent(owner, desc)
    , impl(std::make_unique<Impl>(*this))
{
}

TMediaPlayer::~TMediaPlayer()
{
    if (impl->device) {
        impl->device->Close();
    }
}

void TMediaPlayer::Open()
{
    if (impl->device) {
        impl->CloseDevice();
    }
    const bool notify = impl->TakeNotify(false);
    std::unique_ptr<TAudioDevice> device = CreateAudioDevice();
    if (const std::optional<std::string> error = device->Open(fileName)) {
        throw EMCIDeviceError(error->empty() ? "Unknown error code" : *error);
    }
    impl->device = std::move(device);
    if (notify) {
        impl->Post(TMPNotifyValue::Successful);
    }
}

void TMediaPlayer::Close()
{
    if (!impl->device) {
        return;
    }
    const bool notify = impl->TakeNotify(false);
    impl->CloseDevice();
    if (notify) {
        impl->Post(TMPNotifyValue::Successful);
    }
}

void TMediaPlayer::Play()
{
    if (!impl->device) {
        throw EMCIDeviceError("No MCI device open");
    }
    TAudioDevice& device = *impl->device;
    if (autoRewind && device.Position() == device.Length()) {
        device.Seek(0);
    }
    const bool notify = impl->TakeNotify(true);
    if (notify) {
        impl->SettlePlayNotice(TMPNotifyValue::Superseded);
    }
    // A play without a notice of its own keeps the one still waiting, since
    // it goes on to the same end.
    const unsigned serial = ++impl->playSerial;
    Impl* const owner = impl.get();
    const bool started = device.Play([owner, serial] {
        if (serial == owner->playSerial && owner->playNoticeWanted) {
            owner->playNoticeWanted = false;
            // Already a posted event: raise now rather than queue again.
            owner->Raise(TMPNotifyValue::Successful);
        }
    });
    // A play the output refused reports nothing, as no play took place.
    impl->playNoticeWanted = started && (notify || impl->playNoticeWanted);
}

void TMediaPlayer::Stop()
{
    if (!impl->device) {
        throw EMCIDeviceError("No MCI device open");
    }
    const bool notify = impl->TakeNotify(false);
    impl->SettlePlayNotice(TMPNotifyValue::Aborted);
    impl->device->Stop();
    if (notify) {
        impl->Post(TMPNotifyValue::Successful);
    }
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
