// The application object: the error box, creation, termination, signals.
#include "Input.h"
#include "PlatformFixture.h"

#include "Exceptions.h"
#include "QtWidgets.h"
#include "Resources.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <csignal>

namespace {

using Application_ = PlatformTest;

TEST(ErrorBoxText, AddsAFullStopOnlyWhenMissing)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Resource t not found", "Resource t not found."},
        {"Bitmap image is not valid", "Bitmap image is not valid."},
        {"Already ends.", "Already ends."},
        {"Ends with a bang!", "Ends with a bang!."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(ErrorBoxText(message), shown) << message;
    }
}

TEST_F(Application_, CreateFormShowsAnOnCreateErrorOnceSkipsTheRestAndKeepsTheForm)
{
    Application->SetTitle("Gondravi");
    auto form = std::make_unique<TForm>(
        TFormDesc {.caption = "Gondravi v.0.0", .clientWidth = 336, .clientHeight = 219});
    TForm* created = form.get();
    std::vector<int> steps;
    form->OnCreate = [&steps] {
        steps.push_back(1);
        throw EResNotFound("Resource zz not found");
        steps.push_back(2);
    };
    Application->CreateForm(std::move(form));

    EXPECT_EQ(steps, std::vector<int> {1});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Resource zz not found.");
    EXPECT_EQ(boxes[0].caption, "Gondravi");
    EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(Application->MainForm(), created);

    Application->ShowMainForm();
    EXPECT_EQ(created->Caption(), "Gondravi v.0.0");
    EXPECT_EQ(created->ClientWidth(), 336);
    EXPECT_EQ(created->ClientHeight(), 219);
}

// Where a program places its windows: X11, and the offscreen platform, which
// places like it. On Wayland the compositor places every window and the form
// does not try.
TEST_F(Application_, TheMainFormOpensAtTheDesktopCentreFractionsDroppedNeverNegative)
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const std::pair<int, int> sizes[]
        = {{336, 219}, {337, 220}, {desktop.width() + 50, desktop.height() + 9}};
    for (const auto& [width, height] : sizes) {
        TForm& form = Show({}, width, height);
        const QRect frame = form.Private().widget->frameGeometry();
        EXPECT_EQ(frame.left(), std::max(0, (desktop.width() - frame.width()) / 2)) << width;
        EXPECT_EQ(frame.top(), std::max(0, (desktop.height() - frame.height()) / 2)) << height;
        Application->DestroyForms();
    }
}

TEST_F(Application_, AFixedSizeFormAskedToMaximiseStaysAsItWas)
{
    TForm& form = Show({});
    QWidget& window = *form.Private().widget;
    const QRect before = window.geometry();
    window.setWindowState(Qt::WindowMaximized);
    Application->ProcessMessages();
    Application->ProcessMessages();
    EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.geometry(), before);
}

TEST_F(Application_, TerminateLetsTheHandlerFinishAndEndsTheLoopAtItsNextMessage)
{
    TForm& form = Show({{.name = "tick", .kind = TControlKind::Timer, .interval = 1}});
    auto& timer = Find<TTimer>(form, "tick");
    int ticks = 0;
    int pumped = 0;
    QObject context; // the posted call left waiting goes with the test
    bool finished = false;
    timer.OnTimer = [&] {
        ++ticks;
        QTimer::singleShot(0, &context, [&pumped] { ++pumped; });
        Application->ProcessMessages();
        EXPECT_EQ(pumped, 1) << "a pump handles what is waiting";
        Application->Terminate();
        QTimer::singleShot(0, &context, [&pumped] { ++pumped; });
        // Pumping after the quit is posted handles nothing more.
        Application->ProcessMessages();
        EXPECT_EQ(pumped, 1);
        finished = true;
    };
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(Application_, ClosingTheMainFormAsksOnCloseQueryAndTerminates)
{
    TForm& form = Show({});
    int asked = 0;
    form.OnCloseQuery = [&asked](bool& canClose) {
        ++asked;
        canClose = asked > 1; // refuse the first request
    };
    form.Close();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Application->Terminated());
    form.Close();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(Application_, AnErrorInOnCloseQueryIsShownAndKeepsTheWindowOpen)
{
    TForm& form = Show({});
    form.OnCloseQuery = [](bool&) { throw Exception("Cannot close"); };
    form.Close();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot close.");
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(Application_, TerminationSignalsBecomeACloseRequest)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        TForm& form = Show({});
        bool asked = false;
        form.OnCloseQuery = [&asked](bool&) { asked = true; };
        std::raise(signal);
        EXPECT_FALSE(asked) << "the handler itself must not call into the form";
        EXPECT_EQ(Application->Run(), 0);
        EXPECT_TRUE(asked) << signal;
        Application->DestroyForms();
    }
}

// The sizes a window shows come as plain pixels, taken from the Windows icon
// file at build time, and must be the very pictures of the PNG files; the
// largest exists only as a PNG. Offscreen every size is used.
TEST_F(Application_, TheIconShowsEverySizeAsItsPngDrawsIt)
{
    const std::vector<TIconImage> images = MainIconImages();
    Application->SetIcon(images);
    const QIcon icon = QApplication::windowIcon();
    ASSERT_EQ(icon.availableSizes().size(), static_cast<qsizetype>(images.size()));
    for (const TIconImage& image : images) {
        SCOPED_TRACE(image.size);
        EXPECT_EQ(image.pixels != nullptr, image.size <= 128);
        const QImage png = QImage::fromData(image.png, static_cast<int>(image.bytes), "PNG");
        ASSERT_EQ(png.size(), QSize(image.size, image.size));
        const QImage shown = icon.pixmap(image.size).toImage();
        ASSERT_EQ(shown.size(), png.size());
        // Compared as the pixmap keeps them: premultiplied.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
            png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // Sizes in between come from the next larger image.
    EXPECT_EQ(icon.pixmap(100).size(), QSize(100, 100));
    EXPECT_EQ(icon.pixmap(512).size(), QSize(512, 512));
}

TEST_F(Application_, DispatchedHandlersAreGuardedButProgrammaticClicksAreNot)
{
    TForm& form = Show(SettingsRows());
    auto& start = Find<TBitBtn>(form, "start");
    int clicks = 0;
    start.OnClick = [&clicks] {
        ++clicks;
        throw Exception("Unknown error code");
    };
    // A user's click: modal result set, handler run, error shown, no throw.
    SendMouseClick(start, 10, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.ModalResult, 4);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unknown error code.");

    // Click() runs the same way, also while hidden, and lets the error through.
    form.ModalResult = 0;
    Find<TControl>(form, "settings").Hide();
    EXPECT_THROW(start.Click(), Exception);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(form.ModalResult, 4);
    EXPECT_EQ(boxes.size(), 1u);
}

} // namespace
