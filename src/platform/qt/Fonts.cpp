#include "Exceptions.h"
#include "FontFile.h"
#include "QtWidgets.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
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

// Our pixel font, loaded from the program's bytes once. Without smoothing,
// hinting or stand-ins from other faces, every glyph is the art's squares; a
// character it does not draw shows its question mark.
QFont PixelFont(int pixelsPerEm)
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
    QFont font(family);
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
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void DrawText(
    QPainter& painter, const QRect& area, const QFont& font, const QString& text, Qt::Alignment alignment)
{
    painter.setFont(font);
    painter.drawText(area, static_cast<int>(alignment), text);
}

} // namespace platform
