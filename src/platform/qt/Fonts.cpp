#include "Exceptions.h"
#include "FontConfiguration.h"
#include "FontFile.h"
#include "QtWidgets.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <strings.h>
#include <thread>

namespace platform {

namespace {

constexpr int PointsPerInch = 72;
constexpr int LayoutDpi = 96;
constexpr int DefaultPoints = 8;
constexpr int LayoutStretch = 85;

std::mutex readerMutex;
FontConfigurationReader* reader = nullptr; // the one that started a reading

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

// Our pixel font's family, loaded from the program's bytes once.
const QString& PixelFamily()
{
    static const QString family = [] {
        FontConfigurationReader::Wait();
        const std::span<const std::uint8_t> file = FixedFontFile();
        const int id = QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size())));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            throw Exception("The program's own font cannot be loaded");
        }
        return families.front();
    }();
    return family;
}

// Our pixel font. Without smoothing, hinting or stand-ins from other faces,
// every glyph is the art's squares; a character it does not draw shows its
// question mark.
QFont PixelFont(int pixelsPerEm)
{
    QFont font(PixelFamily());
    font.setPixelSize(pixelsPerEm);
    font.setStyleHint(QFont::TypeWriter, QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    font.setHintingPreference(QFont::PreferNoHinting);
    // Everything set, nothing left to inherit from the widgets' narrowed
    // sans-serif: measured as it stands and drawn as a widget resolves it, the
    // font is then one and the same, and has one engine.
    font.setStretch(QFont::Unstretched);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

// A line of text in our pixel font as its glyphs side by side, each at the
// advance of the one before: the font has no kerning, ligatures or marks, so
// this is the line the toolkit lays out and shapes, without the cost of doing
// so (the score's label is measured and drawn every 50 ms).
struct PixelLine
{
    QGlyphRun glyphs; // empty for another font, or for text with a character
                      // the font has no glyph for, which is left to the toolkit
    qreal width = 0; // the glyphs' advances
};

PixelLine LayPixelLine(const QFont& font, const QString& text)
{
    PixelLine line;
    if (text.isEmpty() || font.family() != PixelFamily()) {
        return line;
    }
    const QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    if (glyphs.isEmpty() || glyphs.contains(0u)) {
        return line;
    }
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    QPointF pen;
    for (const QPointF& advance : advances) {
        positions.push_back(pen);
        pen += advance;
    }
    line.glyphs.setRawFont(raw);
    line.glyphs.setGlyphIndexes(glyphs);
    line.glyphs.setPositions(positions);
    line.width = pen.x();
    return line;
}

} // namespace

FontConfigurationReader::FontConfigurationReader()
{
    const std::lock_guard<std::mutex> lock(readerMutex);
    if (reader != nullptr) {
        return;
    }
    reader = this;
    thread = std::thread([] {
        FcInit();
        // What the reading freed lies in this thread's own heap, which no
        // other thread allocates from: give it back.
        malloc_trim(0);
    });
}

FontConfigurationReader::~FontConfigurationReader()
{
    Wait();
    const std::lock_guard<std::mutex> lock(readerMutex);
    if (reader == this) {
        reader = nullptr;
    }
}

// Fontconfig is thread-safe; Qt's font database is not, so only the
// configuration is read on the side, and Qt builds its database from it
// afterwards on this thread.
void FontConfigurationReader::Wait()
{
    const std::lock_guard<std::mutex> lock(readerMutex);
    if (reader != nullptr && reader->thread.joinable()) {
        reader->thread.join();
    }
}

QFont DefaultFont()
{
    return SansSerif(DefaultPoints);
}

QFont ResolveFont(const TFontDesc& desc, const QFont& parent)
{
    if (!desc.name) {
        return parent;
    }
    if (strcasecmp(desc.name, "Fixedsys") == 0) {
        return PixelFont(FontPixelsPerEm * FixedFontMultiple(desc.height));
    }
    // Heights are pixels at the layout's 96 dpi; every face maps to the desktop's sans-serif.
    const int points = desc.height == 0
        ? DefaultPoints
        : static_cast<int>(
            std::lround(std::abs(desc.height) * PointsPerInch / static_cast<double>(LayoutDpi)));
    return SansSerif(std::max(1, points));
}

QSize MeasureText(const QFont& font, const QString& text)
{
    FontConfigurationReader::Wait();
    if (const PixelLine line = LayPixelLine(font, text); !line.glyphs.isEmpty()) {
        const QRawFont raw = line.glyphs.rawFont();
        return QSize(qRound(line.width), qRound(raw.ascent() + raw.descent()));
    }
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void DrawText(
    QPainter& painter, const QRect& area, const QFont& font, const QString& text, Qt::Alignment alignment)
{
    if (alignment == (Qt::AlignLeft | Qt::AlignTop)) {
        if (const PixelLine line = LayPixelLine(font, text); !line.glyphs.isEmpty()) {
            painter.drawGlyphRun(
                QPointF(area.left(), area.top() + line.glyphs.rawFont().ascent()), line.glyphs);
            return;
        }
    }
    painter.setFont(font);
    painter.drawText(area, static_cast<int>(alignment), text);
}

} // namespace platform
