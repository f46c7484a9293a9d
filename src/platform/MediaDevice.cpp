// Which device a player opens: the backend's, or the imitation over an audio
// output that a test has put in its place.
#include "MediaDevice.h"

#include "AudioDevice.h"
#include "Backend.h"
#include "ImitatedMediaDevice.h"

namespace {

std::function<std::unique_ptr<TAudioDevice>()>& Factory()
{
    static std::function<std::unique_ptr<TAudioDevice>()> factory;
    return factory;
}

} // namespace

void SetAudioDeviceFactory(std::function<std::unique_ptr<TAudioDevice>()> factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<TMediaDevice> OpenMediaDevice(const std::string& path, bool notify, TNoticeTarget& target)
{
    if (Factory()) {
        return OpenImitatedDevice(Factory()(), path, notify, target);
    }
    return platform::OpenSystemMediaDevice(path, notify, target);
}
