// audiocheck [file.mp3 [passes [tail]]]: plays the file (the program's own
// tune when none is given) through the game's player, restarts it on every
// successful notice as the game does until `passes` plays have ended, lets the
// next pass run `tail` milliseconds (1000), stops, and waits a while in
// silence. Prints a timeline in milliseconds from the opening of the output.
#include "Application.h"
#include "Exceptions.h"
#include "Files.h"
#include "Form.h"
#include "MediaPlayer.h"
#include "MusicFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long long Since(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

void PumpFor(std::chrono::milliseconds span, const bool& stop = false)
{
    const auto deadline = Clock::now() + span;
    while (Clock::now() < deadline && !stop) {
        Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    std::string path = argc > 1 ? argv[1] : "";
    const int passes = argc > 2 ? std::atoi(argv[2]) : 1;
    const int tail = argc > 3 ? std::atoi(argv[3]) : 1000;
    const bool ownFile = path.empty();
    try {
        if (ownFile) {
            path = MusicPath(GetTempDir(), Now());
            WriteTuneFile(path);
        }

        TFormDesc formDesc;
        formDesc.name = "faudiocheck";
        formDesc.clientWidth = 10;
        formDesc.clientHeight = 10;
        TForm form(formDesc);
        TControlDesc desc;
        desc.name = "mm0";
        desc.kind = TControlKind::MediaPlayer;
        desc.visible = false;
        TMediaPlayer& player = dynamic_cast<TMediaPlayer&>(form.CreateComponent(desc));
        player.SetFileName(path);

        const Clock::time_point start = Clock::now();
        int ended = 0;
        bool done = false;
        player.OnNotify = [&] {
            std::printf("notice %d at %lld\n", static_cast<int>(player.NotifyValue()), Since(start));
            if (player.NotifyValue() != TMPNotifyValue::Successful || done) {
                return;
            }
            done = ++ended >= passes;
            player.Play();
            player.SetNotify(true);
        };
        player.Open();
        std::printf("open at %lld\n", Since(start));
        player.Play();
        player.SetNotify(true);
        std::printf("play at %lld\n", Since(start));
        PumpFor(std::chrono::minutes(5), done);
        PumpFor(std::chrono::milliseconds(tail));
        player.Stop();
        std::printf("stop at %lld\n", Since(start));
        player.Close();
        PumpFor(std::chrono::milliseconds(1500));
        std::printf("end at %lld\n", Since(start));
    } catch (const Exception& error) {
        std::fprintf(stderr, "audiocheck: %s\n", error.Message().c_str());
        return 1;
    }
    if (ownFile) {
        DeleteFile(path);
    }
    return 0;
}
