#include "Application.h"

#include "CloseSignals.h"

#include "Files.h"
#include "FontConfiguration.h"
#include "Form.h"
#include "MessageBox.h"
#include "QtWidgets.h"
#include "WindowSystem.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSocketNotifier>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int LargestX11Icon = 128;

QImage IconPicture(const TIconImage& image)
{
    if (image.pixels != nullptr) {
        // Wrapped where they lie, nothing copied.
        return QImage(reinterpret_cast<const uchar*>(image.pixels), image.size, image.size, image.size * 4,
            QImage::Format_ARGB32);
    }
    QByteArray bytes = QByteArray::fromRawData(
        reinterpret_cast<const char*>(image.png), static_cast<qsizetype>(image.bytes));
    QBuffer device(&bytes);
    QImageReader reader(&device, "png");
    // The toolkit's own PNG reader only: asking the image plug-ins whether
    // they know the format would load every one of them and their libraries.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The icon's images as the program holds them: a pixmap is made only when
// one is asked for (a window asks once, as it is created), so no copy of
// every size stays in memory for the whole run.
class ProgramIconEngine final : public QIconEngine
{
public:
    explicit ProgramIconEngine(std::vector<TIconImage> images)
        : images(std::move(images))
    {
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(images); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const TIconImage& image : images) {
            sizes.push_back(QSize(image.size, image.size));
        }
        return sizes;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // The smallest image that covers the size, else the largest there is.
        const int wanted = std::max(size.width(), size.height());
        const TIconImage* best = nullptr;
        for (const TIconImage& image : images) {
            const bool better = best == nullptr
                || (image.size >= wanted ? best->size < wanted || image.size < best->size
                                         : best->size < wanted && image.size > best->size);
            if (better) {
                best = &image;
            }
        }
        if (best == nullptr) {
            return QPixmap();
        }
        QPixmap pixmap = QPixmap::fromImage(IconPicture(*best));
        if (!pixmap.isNull() && pixmap.size() != size) {
            pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    std::vector<TIconImage> images;
};

QApplication* MakeQApplication(int& argc, char** argv)
{
    // Pixel art stays crisp only at whole device pixel ratios.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Read while the application object is made; afterwards it would only
    // pass to the programs the game starts.
    const std::string preferred = platform::PreferredPlatform(argc, argv);
    if (preferred.empty()) {
        return new QApplication(argc, argv);
    }
    setenv("QT_QPA_PLATFORM", preferred.c_str(), 1);
    auto* const made = new QApplication(argc, argv);
    unsetenv("QT_QPA_PLATFORM");
    return made;
}

} // namespace

namespace {

class ApplicationImpl final : public platform::ApplicationCore
{
public:
    ApplicationImpl(TApplication& application, int& argc, char** argv);
    ~ApplicationImpl() override;

    void ShowTitle(const std::string& title) override;
    void SetDesktopEntry(const std::string& id) override;
    void SetIcon(const std::vector<TIconImage>& images) override;
    void ShowMainWindow(TForm& form) override;
    bool HandleNextMessage() override;
    void HandlePendingMessages() override;
    void PostQuit() override;

private:
    void WatchCloseSignals(TApplication& app);

    platform::FontConfigurationReader fontConfiguration; // first: it overlaps what follows
    std::unique_ptr<QApplication> qtApp;
    std::vector<TIconImage> icon; // as set, the pixels where the program holds them
    std::unique_ptr<platform::CloseSignalPipe> closeSignals;
    std::unique_ptr<QSocketNotifier> signalNotifier; // goes first: it watches the pipe
    std::unique_ptr<platform::DesktopCloseWatch> desktopClose;
};

ApplicationImpl::ApplicationImpl(TApplication& application, int& argc, char** argv)
    : qtApp(MakeQApplication(argc, argv))
{
    // A line edit lays out its empty text in the application's font while
    // it is built, before it takes its own; with the program's font as the
    // application's, no face is loaded that the window never draws. The
    // boxes and menus of the desktop keep the desktop's font.
    const QFont desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QApplication::setFont(platform::DefaultFont());
    QApplication::setFont(desktopFont, "QMessageBox");
    QApplication::setFont(desktopFont, "QMenu");
    // The controls are painted a few times, on the settings panel only;
    // the style's cache of their pictures (three 34 KiB bevels for the
    // start button alone) would hold them for the whole run.
    QPixmapCache::setCacheLimit(0);
    QApplication::setQuitOnLastWindowClosed(false);
    title = platform::ToStdString(QCoreApplication::applicationName());
    WatchCloseSignals(application);
    // A main window the desktop ends behind the toolkit's back is closed as
    // from its title bar, so the program never runs on without a window.
    desktopClose = platform::WatchDesktopClose(
        [this]() -> const QWidget* { return mainForm ? mainForm->Private().widget : nullptr; },
        [this] {
            if (mainForm) {
                mainForm->Close();
            }
        });
}

ApplicationImpl::~ApplicationImpl()
{
    desktopClose.reset();
    signalNotifier.reset();
    closeSignals.reset();
    if (ran && QGuiApplication::platformName() == QLatin1String("wayland")) {
        platform::EndProcessKeepingConnection(0);
    }
    // The toolkit's font database speaks to fontconfig as it goes: the
    // reading must be over by then, even in a run that drew no text.
    platform::FontConfigurationReader::Wait();
}

void ApplicationImpl::WatchCloseSignals(TApplication& app)
{
    closeSignals = std::make_unique<platform::CloseSignalPipe>();
    if (closeSignals->ReadEnd() < 0) {
        return;
    }
    signalNotifier = std::make_unique<QSocketNotifier>(closeSignals->ReadEnd(), QSocketNotifier::Read);
    QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, [this, &app] {
        closeSignals->Drain();
        if (TForm* form = app.MainForm()) {
            form->Close();
        } else {
            app.Terminate();
        }
    });
}

void ApplicationImpl::ShowTitle(const std::string& title)
{
    // The application name names the taskbar entry; the display name would be
    // appended to every window caption, so it stays unset.
    QCoreApplication::setApplicationName(platform::ToQString(title));
}

void ApplicationImpl::SetDesktopEntry(const std::string& id)
{
    QGuiApplication::setDesktopFileName(platform::ToQString(id));
}

void ApplicationImpl::SetIcon(const std::vector<TIconImage>& images)
{
    // X11 carries every size in one property of one request; with the
    // 256-pixel image it no longer fits and the window would show none.
    const int largest = QGuiApplication::platformName() == QLatin1String("xcb") ? LargestX11Icon : INT_MAX;
    std::vector<TIconImage> used;
    for (const TIconImage& image : images) {
        if (image.size <= largest) {
            used.push_back(image);
        }
    }
    icon = used;
    QApplication::setWindowIcon(QIcon(new ProgramIconEngine(std::move(used))));
}

void ApplicationImpl::ShowMainWindow(TForm& form)
{
    QWidget& window = *form.Private().widget;
    form.Private().ShowCentred();
    // The window has taken its icon; a later window that asks for it reads
    // the program's bytes again.
    for (const TIconImage& image : icon) {
        if (image.pixels != nullptr) {
            ReleaseProgramBytes(image.pixels, sizeof(std::uint32_t) * image.size * image.size);
        }
    }
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window.raise();
    }
    window.activateWindow();
    QCoreApplication::processEvents();
    // What start-up allocated for a while (the font database's building, the
    // pictures' decoding) is free again; give its pages back.
    malloc_trim(0);
    form.Private().RecentreIfFrameChanged();
}

bool ApplicationImpl::HandleNextMessage()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return true;
}

void ApplicationImpl::HandlePendingMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ApplicationImpl::PostQuit()
{
    platform::EndMessageBoxes();
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->wakeUp();
    }
}

} // namespace

std::unique_ptr<platform::ApplicationCore> platform::CreateApplicationCore(
    TApplication& application, int& argc, char** argv)
{
    return std::make_unique<ApplicationImpl>(application, argc, argv);
}
