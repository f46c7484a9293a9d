#include "Application.h"

#include "Form.h"
#include "MessageBox.h"
#include "QtWidgets.h"
#include "WindowSystem.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

TApplication* Application = nullptr;

namespace {

// The signal handler only writes a byte; the GUI thread reads it.
int signalPipe[2] = {-1, -1};
constexpr std::array<int, 3> closeSignals = {SIGTERM, SIGHUP, SIGINT};
constexpr int LargestX11Icon = 128;

// The width in a PNG's header (its first chunk), or 0 when there is no such
// header; decoding then decides.
int PngWidth(const std::uint8_t* const data, const std::size_t size)
{
    static constexpr std::uint8_t header[]
        = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (size < sizeof header + 4 || std::memcmp(data, header, sizeof header) != 0) {
        return 0;
    }
    const std::uint8_t* const width = data + sizeof header;
    const std::uint32_t value = std::uint32_t {width[0]} << 24 | std::uint32_t {width[1]} << 16
        | std::uint32_t {width[2]} << 8 | width[3];
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

extern "C" void OnCloseSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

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

struct TApplication::Impl
{
    Impl(int& argc, char** argv)
        : qtApp(MakeQApplication(argc, argv))
    {
    }

    void InstallSignalHandlers(TApplication& app);
    void RemoveSignalHandlers();

    std::unique_ptr<QApplication> qtApp;
    std::string title;
    TForm* mainForm = nullptr;
    bool terminated = false;
    std::optional<int> exitCode; // once Run has returned
    std::unique_ptr<QSocketNotifier> signalNotifier;
};

void TApplication::Impl::InstallSignalHandlers(TApplication& app)
{
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    signalNotifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, [&app] {
        char buffer[16];
        while (read(signalPipe[0], buffer, sizeof buffer) > 0) { }
        if (TForm* form = app.MainForm()) {
            form->Close();
        } else {
            app.Terminate();
        }
    });
    struct sigaction action = {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : closeSignals) {
        sigaction(signal, &action, nullptr);
    }
}

void TApplication::Impl::RemoveSignalHandlers()
{
    if (!signalNotifier) {
        return;
    }
    for (const int signal : closeSignals) {
        std::signal(signal, SIG_DFL);
    }
    signalNotifier.reset();
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

TApplication::TApplication(int& argc, char** argv)
    : impl(std::make_unique<Impl>(argc, argv))
{
    Application = this;
    QApplication::setQuitOnLastWindowClosed(false);
    impl->title = platform::ToStdString(QCoreApplication::applicationName());
    impl->InstallSignalHandlers(*this);
}

TApplication::~TApplication()
{
    DestroyForms();
    impl->RemoveSignalHandlers();
    Application = nullptr;
    if (impl->exitCode && QGuiApplication::platformName() == QLatin1String("wayland")) {
        platform::EndProcessKeepingConnection(*impl->exitCode);
    }
}

void TApplication::Initialize() { }

void TApplication::SetTitle(const std::string& title)
{
    impl->title = title;
    // The application name names the taskbar entry; the display name would be
    // appended to every window caption, so it stays unset.
    QCoreApplication::setApplicationName(platform::ToQString(title));
}

void TApplication::SetDesktopEntry(const std::string& id)
{
    QGuiApplication::setDesktopFileName(platform::ToQString(id));
}

const std::string& TApplication::Title() const
{
    return impl->title;
}

void TApplication::SetIcon(const std::vector<std::pair<const std::uint8_t*, std::size_t>>& pngImages)
{
    // X11 carries every size in one property of one request; with the
    // 256-pixel image it no longer fits and the window would show none.
    // The width is read from the header first, so an image too large to use
    // costs no decoding.
    const int largest = QGuiApplication::platformName() == QLatin1String("xcb") ? LargestX11Icon : INT_MAX;
    QIcon icon;
    for (const auto& [data, size] : pngImages) {
        if (PngWidth(data, size) > largest) {
            continue;
        }
        QPixmap pixmap;
        if (pixmap.loadFromData(data, static_cast<uint>(size), "PNG") && pixmap.width() <= largest) {
            icon.addPixmap(pixmap);
        }
    }
    QApplication::setWindowIcon(icon);
}

void TApplication::CreateForm(std::unique_ptr<TForm> form)
{
    TForm& created = *form;
    forms.push_back(std::move(form));
    DispatchEvent([&created] {
        if (created.OnCreate) {
            created.OnCreate();
        }
    });
    if (!impl->mainForm) {
        impl->mainForm = &created;
    }
}

TForm* TApplication::MainForm() const
{
    return impl->mainForm;
}

void TApplication::ShowMainForm()
{
    TForm* form = impl->mainForm;
    if (!form) {
        return;
    }
    QWidget& window = *form->Private().widget;
    form->Private().ShowCentred();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window.raise();
    }
    window.activateWindow();
    QCoreApplication::processEvents();
    form->Private().RecentreIfFrameChanged();
    form->Private().FocusFirst();
}

int TApplication::Run()
{
    ShowMainForm();
    while (!impl->terminated) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    impl->exitCode = 0;
    return *impl->exitCode;
}

void TApplication::ProcessMessages()
{
    if (impl->terminated) {
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Terminate()
{
    impl->terminated = true;
    platform::EndMessageBoxes();
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->wakeUp();
    }
}

bool TApplication::Terminated() const
{
    return impl->terminated;
}

void TApplication::DestroyForms()
{
    impl->mainForm = nullptr;
    forms.clear();
    impl->terminated = false;
}

void TApplication::ShowException(const std::exception& error)
{
    MessageBox(impl->mainForm, ErrorBoxText(error.what()), impl->title, MB_OK | MB_ICONERROR);
}
