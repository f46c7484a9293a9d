// What the window shows after pictures move. The toolkit repaints only where
// they were and where they are, often several rectangles at once, and the
// panel draws each rectangle under its own clip; the result must be what a
// whole repaint of the panel draws.
#include "Grab.h"
#include "PlatformFixture.h"
#include "ToPixels.h"

#include "QtWidgets.h"

#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

using Repaints = PlatformTest;

// The panel as the window's backing store holds it now.
TPixels Shown(const TControl& panel)
{
    QWidget* widget = panel.Private().widget;
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return platform::ToPixels(
        widget->screen()
            ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
            .toImage());
}

TEST_F(Repaints, MovedPicturesShowAsAWholeRepaintDrawsThem)
{
    TForm& form = Show({{.name = "field",
                            .kind = TControlKind::Panel,
                            .left = 8,
                            .top = 8,
                            .width = 200,
                            .height = 100,
                            .bevelInner = TBevelCut::Lowered,
                            .bevelOuter = TBevelCut::None},
        // Wider than the panel, as the ground is, and crossed by the others.
        {.name = "strip",
            .kind = TControlKind::Image,
            .parent = "field",
            .left = 0,
            .top = 60,
            .autoSize = true,
            .transparent = true},
        {.name = "block",
            .kind = TControlKind::Image,
            .parent = "field",
            .left = 30,
            .top = 40,
            .autoSize = true,
            .transparent = true},
        // Within the strip's rows, after a picture that only crosses them.
        {.name = "pebble",
            .kind = TControlKind::Image,
            .parent = "field",
            .left = 100,
            .top = 64,
            .autoSize = true,
            .transparent = true},
        {.name = "runner",
            .kind = TControlKind::Image,
            .parent = "field",
            .left = 120,
            .top = 20,
            .width = 20,
            .height = 30,
            .transparent = true,
            .stretch = true,
            .proportional = true},
        {.name = "score",
            .kind = TControlKind::Label,
            .parent = "field",
            .left = 150,
            .top = 5,
            .caption = "00000",
            .font = {"Fixedsys", -32},
            .autoSize = true}});
    const auto checker = [](int x, int y) { return (x / 3 + y) % 4 == 0; };
    LoadBitmap(Find<TImage>(form, "strip"), OneBitBitmapFile(600, 17, checker));
    LoadBitmap(Find<TImage>(form, "block"), OneBitBitmapFile(24, 47, checker));
    LoadBitmap(Find<TImage>(form, "runner"), OneBitBitmapFile(41, 44, checker));
    LoadBitmap(Find<TImage>(form, "pebble"), OneBitBitmapFile(6, 6, [](int, int) { return true; }));
    Application->ProcessMessages();

    auto& field = Find<TControl>(form, "field");
    auto& strip = Find<TControl>(form, "strip");
    auto& block = Find<TControl>(form, "block");
    auto& runner = Find<TControl>(form, "runner");
    auto& pebble = Find<TControl>(form, "pebble");
    for (int step = 0; step < 12; ++step) {
        strip.SetLeft(strip.Left() - 7);
        block.SetLeft(block.Left() + 9);
        runner.SetTop(step % 2 == 0 ? 10 : 25);
        pebble.SetLeft(pebble.Left() - 7);
        if (step == 6) {
            Find<TLabel>(form, "score").SetCaption("00123");
        }
        Application->ProcessMessages();
        const TPixels shown = Shown(field);
        const TPixels whole = Grab(field);
        ASSERT_EQ(shown.width, whole.width);
        ASSERT_EQ(shown.height, whole.height);
        ASSERT_TRUE(shown.argb == whole.argb) << "after step " << step;
    }
}

// A stretched picture is scaled once and kept; what shows must be what the
// toolkit draws when it scales the picture itself, pixel for pixel.
TEST_F(Repaints, AStretchedPictureShowsAsTheToolkitScalesIt)
{
    TForm& form = Show({{.name = "field",
                            .kind = TControlKind::Panel,
                            .width = 200,
                            .height = 100,
                            .bevelOuter = TBevelCut::None},
        {.name = "runner",
            .kind = TControlKind::Image,
            .parent = "field",
            .left = 25,
            .top = 30,
            .width = 41,
            .height = 44,
            .transparent = true,
            .stretch = true,
            .proportional = true}});
    struct Case
    {
        int width, height, phase;
    };
    // The same size twice with other pixels, and pictures coming back as the
    // runner's legs do: a picture kept from before shows only when loaded again.
    const Case cases[] = {{41, 44, 0}, {41, 44, 1}, {42, 43, 0}, {41, 44, 1}, {42, 43, 0}, {41, 44, 0},
        {30, 60, 2}, {17, 44, 0}};
    for (const Case& c : cases) {
        const auto checker = [&c](int x, int y) { return (x + 2 * y + c.phase) % 3 == 0; };
        auto& runner = Find<TImage>(form, "runner");
        LoadBitmap(runner, OneBitBitmapFile(c.width, c.height, checker));
        Application->ProcessMessages();

        QImage picture(c.width, c.height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                picture.setPixel(x, y, checker(x, y) ? 0xff000000u : 0u);
            }
        }
        QImage expected(200, 100, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.drawImage(QRect(QPoint(25, 30), QSize(runner.DrawnWidth(), runner.DrawnHeight())), picture);
        painter.end();

        const TPixels shown = Shown(Find<TControl>(form, "field"));
        EXPECT_TRUE(shown.argb == platform::ToPixels(expected).argb)
            << c.width << "x" << c.height << " phase " << c.phase;
    }
}

} // namespace
