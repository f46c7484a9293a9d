#pragma once
// What the media player needs from the audio output: one sound file opened by
// path, played once without blocking, with its end reported on the GUI thread.
// All calls come from the GUI thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

class TAudioDevice
{
public:
    virtual ~TAudioDevice() = default;

    // Returns nothing on success, else the media layer's text for the failure
    // (possibly empty when it has none). A failed device stays closed.
    virtual std::optional<std::string> Open(const std::string& path) = 0;
    // Stops any play and lets go of the file.
    virtual void Close() = 0;
    // Plays from the position to the end; false when the output refused.
    // onEnd runs later on the GUI thread, as a posted event, when this play
    // runs to its natural end; never after a Stop, Close or newer Play.
    // Playing while playing only replaces onEnd.
    virtual bool Play(std::function<void()> onEnd) = 0;
    // Stops at the position; the next Play goes on from there.
    virtual void Stop() = 0;
    virtual void Seek(int milliseconds) = 0;
    // After a play has run to its end the position reads exactly the length.
    virtual int Position() const = 0;
    virtual int Length() const = 0;
    // False from the natural end on, even before onEnd has run.
    virtual bool Playing() const = 0;
};

// Players opened from now on play through devices from the factory (a test's
// scripted output, testing/ScriptedAudioDevice.h) instead of the backend's
// own media device; an empty one restores that.
void SetAudioDeviceFactory(std::function<std::unique_ptr<TAudioDevice>()> factory);
