#include "DirectPixels.h"
#include "QtWidgets.h"

#include <QByteArray>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

using namespace platform;

namespace {

struct ImageImpl final : TControl::Impl
{
    ImageImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
    {
    }

    // A picture as decoded for painting.
    struct Decoded
    {
        QByteArray source; // the bits and colours it was decoded from
        QSize size; // of the picture as loaded
        QImage loaded; // a bit a pixel with the colours, until first painted
        int top = 0; // the first row that shows
        QImage rows; // from top to the last that shows, a bit a pixel, with the colours
        PixelRuns runs; // rows' opaque pixels, which is all that one-to-one painting needs
        QImage shown; // rows in full colour, made when the toolkit first draws or scales them
        QImage scaled; // shown at the size last drawn, when that differs
        PixelRuns scaledRuns;
    };

    // Decoded once per load, when first painted, so that painting only
    // blits: the field's pictures are loaded while the window is built, and
    // show only once a game is prepared. The pictures before are kept too:
    // the runner's legs take turns every score tick, and it stands again
    // after every jump.
    void TakePicture(const TBitmap& bitmap) override
    {
        // The bits read as the toolkit's own one-bit format, their two
        // colours (or see-through) in its colour table, converted in one go.
        const QImage bits(
            bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Stride(), QImage::Format_Mono);
        const TRgb see = bitmap.TransparentColour();
        QList<QRgb> colours;
        for (int i = 0; i < 2; ++i) {
            const TRgb c = bitmap.Colour(i);
            colours.push_back(transparent && c == see ? 0u : qRgb(c.red, c.green, c.blue));
        }
        QByteArray source(reinterpret_cast<const char*>(bits.constBits()), bits.sizeInBytes());
        source.append(reinterpret_cast<const char*>(colours.constData()), colours.size() * sizeof(QRgb));
        source.append(QByteArray::number(bits.width()) + 'x' + QByteArray::number(bits.height()));
        if (current.source != source) {
            Decoded next;
            const auto found = std::find_if(
                kept.begin(), kept.end(), [&source](const Decoded& d) { return d.source == source; });
            if (found != kept.end()) {
                next = std::move(*found);
                kept.erase(found);
            } else {
                next.source = std::move(source);
                next.size = bits.size();
                next.loaded = bits.copy(); // the bits belong to the bitmap, which may be loaded again
                next.loaded.setColorTable(colours);
            }
            if (!current.source.isEmpty()) {
                kept.insert(kept.begin(), std::move(current));
                if (kept.size() > kKept) {
                    kept.pop_back();
                }
            }
            current = std::move(next);
        }
    }

    const Decoded& Ready() const
    {
        if (!current.loaded.isNull()) {
            Decode(current, stretch);
        }
        return current;
    }

    static void Decode(Decoded& decoded, bool stretch)
    {
        const QImage bits = std::exchange(decoded.loaded, QImage());
        const QList<QRgb> colours = bits.colorTable();
        // A picture drawn at its own size keeps only the rows that show: the
        // ground's strips, drawn every 10 ms, are mostly see-through rows.
        int top = 0;
        int bottom = bits.height() - 1;
        if (!stretch) {
            while (top <= bottom && RowIsClear(bits, colours, top)) {
                ++top;
            }
            while (bottom > top && RowIsClear(bits, colours, bottom)) {
                --bottom;
            }
        }
        decoded.top = top;
        if (top <= bottom) {
            decoded.rows = bits.copy(0, top, bits.width(), bottom - top + 1);
            decoded.runs = PixelRuns(decoded.rows);
        }
    }

    // Whether every pixel of the row has a see-through colour.
    static bool RowIsClear(const QImage& bits, const QList<QRgb>& colours, int y)
    {
        const uchar* row = bits.constScanLine(y);
        const int width = bits.width();
        for (int x = 0; x < width; ++x) {
            const int index = (row[x / 8] >> (7 - x % 8)) & 1; // leftmost pixel in the high bit
            if (colours[index] != 0u) {
                return false;
            }
        }
        return true;
    }

    void PaintPicture(QPainter& painter, const QRect& drawnRect, const QRect& area) const override
    {
        if (Ready().rows.isNull()) {
            return; // nothing shows
        }
        const QSize drawn = drawnRect.size();
        const bool unscaled = drawn == current.size;
        const QPoint origin = drawnRect.topLeft() + QPoint(0, current.top);
        if (unscaled && current.runs.Paint(painter, origin, area)) {
            return;
        }
        const QImage& image = unscaled ? Shown() : Scaled(drawn, painter.device()->devicePixelRatioF());
        if (!unscaled && current.scaledRuns.Paint(painter, origin, area)) {
            return;
        }
        const QRect source
            = area.translated(-origin) & QRect(QPoint(0, 0), unscaled ? current.rows.size() : drawn);
        if (!source.isEmpty()) {
            const qreal ratio = image.devicePixelRatio();
            painter.drawImage(QRectF(origin + source.topLeft(), source.size()), image,
                QRectF(source.topLeft() * ratio, QSizeF(source.size()) * ratio));
        }
    }

    const QImage& Shown() const
    {
        if (current.shown.isNull()) {
            current.shown = current.rows.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        return current.shown;
    }

    // The picture at its drawn size, in the device's pixels, scaled once per
    // size as the painter scales it: the runner is stretched to fit, and
    // scaling it every 10 ms cost as much as all the other pictures together.
    const QImage& Scaled(const QSize& drawn, qreal ratio) const
    {
        QImage& scaled = current.scaled;
        if (scaled.isNull() || scaled.deviceIndependentSize().toSize() != drawn
            || scaled.devicePixelRatio() != ratio) {
            scaled = QImage((QSizeF(drawn) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            scaled.setDevicePixelRatio(ratio);
            scaled.fill(Qt::transparent);
            QPainter painter(&scaled);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(QRect(QPoint(0, 0), drawn), Shown());
            painter.end();
            current.scaledRuns = PixelRuns(scaled);
        }
        return scaled;
    }

    mutable Decoded current; // its scaled picture is made when first painted
    static constexpr std::size_t kKept = 2; // the runner's other two pictures
    std::vector<Decoded> kept; // the last loaded first
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateImage(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<ImageImpl>(form, desc);
}
