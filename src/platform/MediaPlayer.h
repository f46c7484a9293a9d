#pragma once
// The media player: opens a sound file by name, plays it without blocking and
// reports the end of a play, or its interruption, as a notice on the GUI thread.
// Open, Close and Stop wait; Play returns at once. Notices are posted, never
// raised from inside a command: Successful when a play that asked for one
// runs to its end, or when an Open, Stop or Close that asked for one is done;
// Aborted when a Stop, Close or a newer Play that asks for one cuts short a
// play that asked for one. A notice may arrive after the device has been
// closed. The device is the backend's (MediaDevice.h) unless a test has
// installed a scripted output (ScriptedAudioDevice.h).

#include "Controls.h"

#include <functional>
#include <memory>
#include <string>

class TAudioDevice;
struct TControlDesc;

enum class TMPNotifyValue
{
    Successful,
    Superseded,
    Aborted,
    Failure
};

class TMediaPlayer final : public TComponent
{
public:
    TMediaPlayer(TForm& owner, const TControlDesc& desc);
    // An open device is closed, waiting, when the player goes.
    ~TMediaPlayer() override;

    const std::string& FileName() const { return fileName; }
    void SetFileName(const std::string& name) { fileName = name; }

    // Closes an open device first, then opens one for FileName. Raises
    // EMCIDeviceError with the media layer's text, or "Unknown error code".
    void Open();
    // Does nothing without an open device.
    void Close();
    // Raise EMCIDeviceError "No MCI device open" without an open device. Play
    // returns at once; with AutoRewind on it first goes back to the start when
    // the position equals the length.
    void Play();
    void Stop();

    bool AutoRewind() const { return autoRewind; }
    void SetAutoRewind(bool value) { autoRewind = value; }
    // The pending notify value: the next command that reaches the device
    // (Open, Close, Play, Stop) takes it and clears it. Without one, Play asks
    // for a notice and the others do not. The rewind of Play takes nothing,
    // and a Close with no device open leaves it pending.
    void SetNotify(bool value);
    TMPNotifyValue NotifyValue() const { return notifyValue; }
    bool DeviceOpen() const;

    // Raised on the GUI thread for every notice.
    TNotifyEvent OnNotify;

    struct Impl;

private:
    std::string fileName;
    bool autoRewind = true;
    TMPNotifyValue notifyValue = TMPNotifyValue::Successful;
    std::unique_ptr<Impl> impl;
};
