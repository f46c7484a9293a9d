// The baseline: a bare window of the game's client size whose 320 x 180 play
// area is repainted from a 10 ms timer, and nothing else. Measured exactly as
// the game run is, so the table's ratios show what the game itself adds.
#include "Probe.h"
#include "Stats.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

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

    if (mode.firstPaint) {
        WatchFirstPaint([] { QCoreApplication::quit(); });
        PrintStartUpPhases(mainNs, toolkitNs, MonotonicNs());
        window.show();
        return application.exec();
    }

    TickPacing pacing;
    QObject::connect(&timer, &QTimer::timeout, [&pacing, &timer, &window] {
        pacing.Tick(MonotonicNs(), timer.interval(), 1);
        window.Step();
    });
    window.show();
    // Measured from inside the loop, as the game run is once its game starts.
    ProcessTimes start;
    std::int64_t startNs = 0;
    QTimer::singleShot(0, [&] {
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
    return application.exec();
}
