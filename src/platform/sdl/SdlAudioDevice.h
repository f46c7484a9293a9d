#pragma once
// The real audio output: SDL2_mixer's music channel, one tune per process.
// The output is opened on first use. A machine without a working output
// still "plays": silently, at the pace of the clock, so positions, ends and
// the loop behave the same.

#include "AudioDevice.h"

class TSdlAudioDevice final : public TAudioDevice
{
public:
    TSdlAudioDevice();
    ~TSdlAudioDevice() override;
    TSdlAudioDevice(const TSdlAudioDevice&) = delete;
    TSdlAudioDevice& operator=(const TSdlAudioDevice&) = delete;

    std::optional<std::string> Open(const std::string& path) override;
    void Close() override;
    bool Play(std::function<void()> onEnd) override;
    void Stop() override;
    void Seek(int milliseconds) override;
    int Position() const override;
    int Length() const override { return length; }
    bool Playing() const override;

    // The mixer's music has finished (posted from the audio thread, or from a
    // halt); serial tells which play it was.
    void MusicFinished(unsigned finishedSerial);

    struct Music;

private:
    std::unique_ptr<Music> music;
    int length = 0;
    int resumeAt = 0;
    bool playing = false;
    bool atEnd = false;
    unsigned serial = 0;
    std::function<void()> onEnd;
};
