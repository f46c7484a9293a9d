// Pictures filled as runs of opaque pixels straight into the painter's image
// must show exactly as the toolkit's blend draws them, wherever they lie and
// whatever part is asked for, and must leave to the blend what only it draws
// right.
#include "DirectPixels.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

using platform::PixelRuns;

// Black and red runs, gaps, a run against either edge and one lone pixel; as
// pictures are loaded, with a colour table in which one colour is see-through.
QImage Picture()
{
    const char* const art[] = {
        "##..rr##..",
        "..........",
        "#.#.#.#.#r",
        "rrrrrrrrrr",
        ".........#",
    };
    QImage picture(10, 5, QImage::Format_Indexed8);
    picture.setColorTable({0u, 0xff000000u, 0xffff0000u});
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const char c = art[y][x];
            picture.setPixel(x, y, c == '#' ? 1 : c == 'r' ? 2 : 0);
        }
    }
    return picture;
}

QImage Canvas(QImage::Format format)
{
    QImage canvas(24, 16, format);
    canvas.fill(QColor(200, 220, 240));
    return canvas;
}

TEST(PixelRuns, FillWhatTheBlendDrawsAndNothingElse)
{
    struct Case
    {
        QImage::Format format;
        QPoint translation; // of the painter, as a child widget's has
        QPoint origin; // of the picture
        QRect area; // asked for
    };
    const Case cases[] = {
        {QImage::Format_RGB32, {0, 0}, {3, 4}, {0, 0, 24, 16}},
        {QImage::Format_ARGB32_Premultiplied, {0, 0}, {3, 4}, {0, 0, 24, 16}},
        {QImage::Format_ARGB32, {0, 0}, {3, 4}, {0, 0, 24, 16}},
        // Part of the picture: cut through runs on both sides and rows.
        {QImage::Format_RGB32, {0, 0}, {3, 4}, {5, 5, 5, 3}},
        // Hanging over the canvas's edges, and wider than the area.
        {QImage::Format_RGB32, {0, 0}, {-4, -2}, {0, 0, 24, 16}},
        {QImage::Format_RGB32, {0, 0}, {18, 13}, {0, 0, 24, 16}},
        {QImage::Format_RGB32, {0, 0}, {-6, 3}, {1, 3, 2, 4}},
        // An area larger than the canvas: only the canvas is written.
        {QImage::Format_RGB32, {0, 0}, {-4, -2}, {-8, -8, 40, 30}},
        {QImage::Format_RGB32, {0, 0}, {18, 13}, {-8, -8, 40, 30}},
        // Through a translated painter.
        {QImage::Format_RGB32, {7, 5}, {-2, 1}, {-1, 0, 9, 5}},
    };
    // As loaded (a colour table), as scaled (premultiplied 32 bits), and one
    // bit a pixel, as a picture of black and see-through.
    QImage mono(Picture().width(), Picture().height(), QImage::Format_Mono);
    mono.setColorTable({0u, 0xff000000u});
    for (int y = 0; y < mono.height(); ++y) {
        for (int x = 0; x < mono.width(); ++x) {
            mono.setPixel(x, y, Picture().pixelIndex(x, y) == 1 ? 1 : 0);
        }
    }
    const QImage pictures[]
        = {Picture(), Picture().convertToFormat(QImage::Format_ARGB32_Premultiplied), mono};
    for (const QImage& picture : pictures) {
        const PixelRuns runs(picture);
        ASSERT_TRUE(runs.IsUsable());
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                << "picture format " << picture.format() << ", format " << c.format << ", origin "
                << c.origin.x() << "," << c.origin.y() << ", area " << c.area.x() << "," << c.area.y() << " "
                << c.area.width() << "x" << c.area.height());
            QImage expected = Canvas(c.format);
            {
                QPainter painter(&expected);
                painter.translate(c.translation);
                painter.setClipRect(c.area);
                painter.drawImage(c.origin, picture);
            }
            QImage filled = Canvas(c.format);
            {
                QPainter painter(&filled);
                painter.translate(c.translation);
                painter.setClipRect(c.area);
                ASSERT_TRUE(runs.Paint(painter, c.origin, c.area));
            }
            EXPECT_EQ(filled, expected);
        }
    }
}

TEST(PixelRuns, LeaveToTheBlendWhatOnlyItDrawsRight)
{
    QImage soft = Picture();
    soft.setColor(0, qRgba(0, 0, 0, 128));
    EXPECT_FALSE(PixelRuns(soft).IsUsable());

    const PixelRuns runs(Picture());
    const auto refused = [&runs](QImage::Format format, const auto& prepare) {
        QImage canvas = Canvas(format);
        const QImage before = canvas;
        QPainter painter(&canvas);
        prepare(painter);
        const bool painted = runs.Paint(painter, QPoint(2, 2), QRect(0, 0, 24, 16));
        painter.end();
        return !painted && canvas == before;
    };
    EXPECT_TRUE(refused(QImage::Format_RGB32, [](QPainter& p) { p.scale(2, 2); }));
    EXPECT_TRUE(refused(QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }));
    EXPECT_TRUE(refused(
        QImage::Format_RGB32, [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Xor); }));
    EXPECT_TRUE(refused(QImage::Format_RGB16, [](QPainter&) {}));
    // At twice the density every run would have to be scaled.
    QImage hiDpi = Canvas(QImage::Format_RGB32);
    hiDpi.setDevicePixelRatio(2);
    QPainter painter(&hiDpi);
    EXPECT_FALSE(runs.Paint(painter, QPoint(2, 2), QRect(0, 0, 12, 8)));
}

} // namespace
