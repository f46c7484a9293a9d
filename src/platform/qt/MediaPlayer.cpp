// The Qt backend has no media control interface of its own: its player runs
// the imitation over the SDL output, and its notices travel as queued calls.
#include "MediaDevice.h"

#include "Backend.h"
#include "ImitatedMediaDevice.h"
#include "SdlAudioDevice.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

struct TNoticeTarget::Impl
{
    // Queued calls through an object that dies with the player are dropped.
    QObject context;
};

TNoticeTarget::TNoticeTarget(std::function<void(unsigned code)> onNotice)
    : onNotice(std::move(onNotice))
    , impl(std::make_unique<Impl>())
{
}

TNoticeTarget::~TNoticeTarget() = default;

void TNoticeTarget::Post(unsigned code)
{
    QMetaObject::invokeMethod(
        &impl->context, [this, code] { Raise(code); }, Qt::QueuedConnection);
}

std::unique_ptr<TMediaDevice> platform::OpenSystemMediaDevice(
    const std::string& path, bool notify, TNoticeTarget& target)
{
    return OpenImitatedDevice(std::make_unique<TSdlAudioDevice>(), path, notify, target);
}

void platform::PostToGuiThread(std::function<void()> call)
{
    if (QCoreApplication* const app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
    }
}
