// The baselines: a bare window of the game's client size whose 320 x 180 play
// area is repainted from a 10 ms timer, and nothing else; with BENCH_TEXT one
// line of text in the desktop's sans-serif besides (the text floor); with
// BENCH_AUDIO as well the tune playing in a loop through SDL2_mixer, loaded
// after the first paint as the game loads it (the text and audio floor).
// Measured exactly as the game run is, so that the table's ratios show what
// the game itself adds to what any window that does its job must pay.
#include "Probe.h"
#include "Stats.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#if BENCH_AUDIO
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#endif

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

const QRect kPlayArea(8, 8, 320, 180);

// Something moves each frame so that no paint is skipped as unchanged.
class BareWindow final : public QWidget
{
public:
    BareWindow()
    {
        setFixedSize(336, 219);
        setWindowTitle("bare");
        setAttribute(Qt::WA_OpaquePaintEvent);
#if BENCH_TEXT
        // Below the play area, as the game's captions are: it paints once.
        auto* label = new QLabel("Score 0000 of 9999", this);
        label->move(kPlayArea.left(), kPlayArea.bottom() + 6);
#endif
    }

    void Step()
    {
        offset = (offset + 5) % kPlayArea.width();
        update(kPlayArea);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        painter.fillRect(kPlayArea.left() + offset, kPlayArea.top() + 120, 16, 40, Qt::black);
    }

private:
    int offset = 0;
};

#if BENCH_AUDIO
template <typename Function> Function Resolve(void* library, const char* name)
{
    auto* function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) {
        throw std::runtime_error(std::string("no ") + name + " in the sound library");
    }
    return function;
}

// The game's way: the library opened at run time, the output opened with the
// game's settings, the tune read from its file; then played in a loop. The
// tune's file is the one the game embeds.
void PlayTune()
{
    void* const library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        throw std::runtime_error(dlerror());
    }
    const auto getError = Resolve<decltype(&SDL_GetError)>(library, "SDL_GetError");
    Resolve<decltype(&Mix_Init)>(library, "Mix_Init")(MIX_INIT_MP3);
    if (Resolve<decltype(&SDL_InitSubSystem)>(library, "SDL_InitSubSystem")(SDL_INIT_AUDIO) != 0
        || Resolve<decltype(&Mix_OpenAudio)>(library, "Mix_OpenAudio")(44100, MIX_DEFAULT_FORMAT, 2, 2048)
            != 0) {
        throw std::runtime_error(getError());
    }
    Mix_Music* const music = Resolve<decltype(&Mix_LoadMUS)>(library, "Mix_LoadMUS")(BENCH_TUNE_FILE);
    if (music == nullptr || Resolve<decltype(&Mix_PlayMusic)>(library, "Mix_PlayMusic")(music, -1) != 0) {
        throw std::runtime_error(getError());
    }
    // The audio thread stops before the libraries' destructors run.
    static const auto closeAudio = Resolve<decltype(&Mix_CloseAudio)>(library, "Mix_CloseAudio");
    std::atexit([] { closeAudio(); });
}
#endif

} // namespace

int main(int argc, char** argv)
{
    const std::int64_t mainNs = MonotonicNs();
    const BenchMode mode = ParseBenchMode(argc, argv);
    QApplication application(argc, argv);
    const std::int64_t toolkitNs = MonotonicNs();
    BareWindow window;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);

    if (mode.firstFrame) {
        WatchFirstFrame([] { QCoreApplication::quit(); });
        PrintStartUpPhases(mainNs, toolkitNs, MonotonicNs());
        window.show();
        return application.exec();
    }

    int status = 0;
    // After the first paint, as the game's tune starts; false when it cannot.
    const auto tunePlays = [&status] {
#if BENCH_AUDIO
        try {
            PlayTune();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "bench: the tune does not play: %s\n", error.what());
            status = 1;
            QCoreApplication::quit();
            return false;
        }
#endif
        return true;
    };
    if (mode.ticks > 0) {
        WatchFirstFrame([&] {
            if (tunePlays()) {
                CountPlay(mode.ticks, [&window] { window.Step(); }, [] { QCoreApplication::quit(); });
            }
        });
        window.show();
        const int loop = application.exec();
        return status != 0 ? status : loop;
    }

    TickPacing pacing;
    QObject::connect(&timer, &QTimer::timeout, [&pacing, &timer, &window] {
        pacing.Tick(MonotonicNs(), timer.interval(), 1);
        window.Step();
    });
    // Measured from inside the loop, as the game run is once its game starts,
    // its tune playing.
    ProcessTimes start;
    std::int64_t startNs = 0;
    WatchFirstFrame([&] {
        if (!tunePlays()) {
            return;
        }
        start = ReadProcessTimes();
        startNs = MonotonicNs();
        timer.start(10);
        QTimer::singleShot(static_cast<int>(mode.playSeconds * 1000), [&] {
            timer.stop();
            PrintPlayFigures(start, startNs);
            PrintPacing("t0", pacing);
            QCoreApplication::quit();
        });
    });
    window.show();
    const int loop = application.exec();
    return status != 0 ? status : loop;
}
