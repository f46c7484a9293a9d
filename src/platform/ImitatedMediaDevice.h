#pragma once
// Private to the platform layer: the media control interface's notices,
// imitated over a plain audio output, following what that interface
// documents: a stop, close or newer play that asks for a notice itself cuts
// the waiting play short as aborted (never superseded); a play without a
// notice of its own keeps the one still waiting, since it goes on to the same
// end.

#include "MediaDevice.h"

class TAudioDevice;

std::unique_ptr<TMediaDevice> OpenImitatedDevice(
    std::unique_ptr<TAudioDevice> audio, const std::string& path, bool notify, TNoticeTarget& target);
