#include "QtWidgets.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace platform {

namespace {

constexpr int PointsPerInch = 72;
constexpr int LayoutDpi = 96;
constexpr int DefaultPoints = 8;
constexpr int LayoutStretch = 85;

QFont SansSerif(int points)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(points);
    // The stored layout was measured with a narrower face: at this stretch
    // its captions take their stored widths again.
    font.setStretch(LayoutStretch);
    return font;
}

// The stored fixed font is 16 x 30 per character at height -32: our 8 x 15
// cell at a whole multiple.
int BitmapScale(int height)
{
    return std::max(1, (std::abs(height) + FixedCellWidth) / (2 * FixedCellWidth));
}

QImage BuildStrip()
{
    constexpr int first = 32;
    constexpr int count = 95;
    QImage strip(count * FixedCellWidth, FixedCellHeight, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    for (int glyph = 0; glyph < count; ++glyph) {
        for (int y = 0; y < FixedCellHeight; ++y) {
            for (int x = 0; x < FixedCellWidth; ++x) {
                if (FixedGlyphInked(static_cast<unsigned char>(first + glyph), x, y)) {
                    strip.setPixel(glyph * FixedCellWidth + x, y, qRgb(0, 0, 0));
                }
            }
        }
    }
    return strip;
}

QImage Tinted(const QImage& glyphs, const QColor& colour)
{
    QImage tinted = glyphs;
    QPainter painter(&tinted);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), colour);
    return tinted;
}

} // namespace

const QImage& FixedGlyphs()
{
    static const QImage strip = BuildStrip();
    return strip;
}

TextFace DefaultFont()
{
    return TextFace {false, 1, SansSerif(DefaultPoints)};
}

TextFace ResolveFont(const TFontDesc& desc, const TextFace& parent)
{
    if (!desc.name) {
        return parent;
    }
    if (strcasecmp(desc.name, "Fixedsys") == 0) {
        return TextFace {true, BitmapScale(desc.height), QFont()};
    }
    // Heights are pixels at the layout's 96 dpi; every face maps to the desktop's sans-serif.
    const int points = desc.height == 0
        ? DefaultPoints
        : static_cast<int>(
            std::lround(std::abs(desc.height) * PointsPerInch / static_cast<double>(LayoutDpi)));
    return TextFace {false, 1, SansSerif(std::max(1, points))};
}

QSize MeasureText(const TextFace& font, const QString& text)
{
    if (font.bitmap) {
        const auto length = static_cast<int>(text.size());
        return QSize(length * FixedCellWidth * font.scale, FixedCellHeight * font.scale);
    }
    const QFontMetrics metrics(font.font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void DrawText(
    QPainter& painter, const QRect& area, const TextFace& font, const QString& text, Qt::Alignment alignment)
{
    if (!font.bitmap) {
        painter.setFont(font.font);
        painter.drawText(area, static_cast<int>(alignment), text);
        return;
    }
    const QSize size = MeasureText(font, text);
    int x = area.left();
    if (alignment & Qt::AlignHCenter) {
        x += (area.width() - size.width()) / 2;
    } else if (alignment & Qt::AlignRight) {
        x = area.right() + 1 - size.width();
    }
    int y = area.top();
    if (alignment & Qt::AlignVCenter) {
        y += (area.height() - size.height()) / 2;
    } else if (alignment & Qt::AlignBottom) {
        y = area.bottom() + 1 - size.height();
    }
    const QColor colour = painter.pen().color();
    const QImage& glyphs = colour == Qt::black ? FixedGlyphs() : Tinted(FixedGlyphs(), colour);
    painter.save();
    // Nearest neighbour keeps the font's pixels square at every scale and density.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int cellWidth = FixedCellWidth * font.scale;
    const int cellHeight = FixedCellHeight * font.scale;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        const int index = code >= 32 && code <= 126 ? code - 32 : '?' - 32;
        painter.drawImage(QRect(x, y, cellWidth, cellHeight), glyphs,
            QRect(index * FixedCellWidth, 0, FixedCellWidth, FixedCellHeight));
        x += cellWidth;
    }
    painter.restore();
}

} // namespace platform
