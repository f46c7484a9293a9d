#pragma once
// Private to the platform layer: what the media player drives. A device
// takes the media control interface's commands, each of which may ask for a
// notice, and sends the notices to the player's target as that interface
// would: posted, never raised inside a command, possibly after the device
// has closed. The real one is each backend's; an imitation over an audio
// output (ImitatedMediaDevice.h) serves where the system has none of its own
// and for tests.

#include <functional>
#include <memory>
#include <string>

// The notice codes of the media control interface.
enum : unsigned
{
    NoticeSuccessful = 1,
    NoticeSuperseded = 2,
    NoticeAborted = 4,
    NoticeFailure = 8,
};

// The player's own receiver of notices; notices still on their way when it
// goes are dropped.
class TNoticeTarget
{
public:
    explicit TNoticeTarget(std::function<void(unsigned code)> onNotice);
    ~TNoticeTarget();
    TNoticeTarget(const TNoticeTarget&) = delete;
    TNoticeTarget& operator=(const TNoticeTarget&) = delete;

    // The notice arrives later on the GUI thread.
    void Post(unsigned code);
    // The notice now, for a caller that is itself a posted event.
    void Raise(unsigned code) const { onNotice(code); }

    struct Impl;
    Impl& Private() const { return *impl; }

private:
    std::function<void(unsigned code)> onNotice;
    std::unique_ptr<Impl> impl;
};

class TMediaDevice
{
public:
    virtual ~TMediaDevice() = default;
    // These three wait for the device. Close returns false when the device
    // refused, and stays open then.
    virtual bool Close(bool notify) = 0;
    virtual void Stop(bool notify) = 0;
    virtual void Seek(int milliseconds) = 0;
    // Returns at once; with notify, a successful notice when it runs to its end.
    virtual void Play(bool notify) = 0;
    virtual int Position() const = 0;
    virtual int Length() const = 0;
};

// Opens a device for the file: the backend's (Backend.h), or one over the
// audio device factory's output while one is set (AudioDevice.h). Raises
// EMCIDeviceError with the media layer's text, or "Unknown error code".
std::unique_ptr<TMediaDevice> OpenMediaDevice(const std::string& path, bool notify, TNoticeTarget& target);
