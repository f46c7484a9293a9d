#include "DirectPixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace platform {

namespace {

// The image the painter draws into one to one and plainly, with the painter's
// origin at offset in it; null when it draws any other way.
QImage* DirectImage(QPainter& painter, QPoint& offset)
{
    if (!painter.isActive() || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return nullptr;
    }
    QPaintDevice* device = painter.paintEngine()->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) {
        return nullptr;
    }
    auto* image = static_cast<QImage*>(device);
    // Opaque pixels are stored alike in these three.
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied) {
        return nullptr;
    }
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || !image->isDetached()) {
        return nullptr;
    }
    offset = QPoint(qRound(transform.dx()), qRound(transform.dy()));
    return image;
}

// Most runs of the field's pictures, and a bevel's side, are a few pixels
// wide: stored one by one, not through a general fill's set-up, which costs
// more than they do.
inline void FillRun(QRgb* pixels, int count, QRgb colour)
{
    switch (count) {
    case 4:
        pixels[3] = colour;
        [[fallthrough]];
    case 3:
        pixels[2] = colour;
        [[fallthrough]];
    case 2:
        pixels[1] = colour;
        [[fallthrough]];
    case 1:
        pixels[0] = colour;
        return;
    default:
        std::fill(pixels, pixels + count, colour);
    }
}

// A row's pixels. Opaque and wholly see-through pixels read the same
// premultiplied or not, and any other pixel only needs its alpha. Pictures are
// loaded one bit a pixel and drawn scaled in 32 bits; other formats go
// through the toolkit's conversion.
void ReadRow(const QImage& picture, int y, std::vector<QRgb>& row)
{
    const int width = picture.width();
    row.resize(static_cast<std::size_t>(width));
    switch (picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        std::copy(pixels, pixels + width, row.begin());
        return;
    }
    case QImage::Format_Mono: {
        const QRgb colours[2] = {picture.color(0), picture.color(1)};
        const uchar* bits = picture.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel in the high bit.
            row[static_cast<std::size_t>(x)] = colours[(bits[x / 8] >> (7 - x % 8)) & 1];
        }
        return;
    }
    default:
        break;
    }
    const QImage line = picture.copy(0, y, width, 1).convertToFormat(QImage::Format_ARGB32);
    const auto* pixels = reinterpret_cast<const QRgb*>(line.constScanLine(0));
    std::copy(pixels, pixels + width, row.begin());
}

} // namespace

bool FillOpaque(QPainter& painter, const QRect& rect, QRgb colour)
{
    QPoint offset;
    QImage* const image = DirectImage(painter, offset);
    if (image == nullptr) {
        return false;
    }
    const QRect target = rect.translated(offset) & image->rect();
    if (target.isEmpty()) {
        return true;
    }
    const qsizetype stride = image->bytesPerLine();
    uchar* pixel = image->bits() + target.top() * stride + target.left() * qsizetype(sizeof(QRgb));
    const int width = target.width();
    for (int y = target.top(); y <= target.bottom(); ++y, pixel += stride) {
        FillRun(reinterpret_cast<QRgb*>(pixel), width, colour);
    }
    return true;
}

PixelRuns::PixelRuns(const QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    rowStarts.reserve(height + 1);
    std::vector<QRgb> row;
    for (int y = 0; y < height; ++y) {
        rowStarts.push_back(static_cast<int>(runs.size()));
        const auto rowStart = runs.size();
        ReadRow(picture, y, row);
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = row[static_cast<std::size_t>(x)];
            const int alpha = qAlpha(pixel);
            if (alpha == 0) {
                continue;
            }
            if (alpha != 255) {
                runs.clear();
                rowStarts.clear();
                return;
            }
            if (runs.size() > rowStart && runs.back().right == x && runs.back().colour == pixel) {
                runs.back().right = x + 1;
            } else {
                runs.push_back({x, x + 1, pixel});
            }
        }
    }
    rowStarts.push_back(static_cast<int>(runs.size()));
    usable = true;
}

bool PixelRuns::Paint(QPainter& painter, const QPoint& origin, const QRect& area) const
{
    QPoint offset;
    QImage* const found = usable ? DirectImage(painter, offset) : nullptr;
    if (found == nullptr) {
        return false;
    }
    QImage& image = *found;
    // Into the image's pixels: the area is within the painter's clip, and the
    // image bounds what can be written.
    const QPoint at = origin + offset;
    const QRect target = area.translated(offset) & image.rect();
    const int left = target.left();
    const int right = target.right() + 1;
    const int rows = static_cast<int>(rowStarts.size()) - 1;
    const int first = std::max(target.top(), at.y());
    const int last = std::min(target.bottom(), at.y() + rows - 1);
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = first; y <= last; ++y) {
        const Run* run = runs.data() + rowStarts[y - at.y()];
        const Run* const end = runs.data() + rowStarts[y - at.y() + 1];
        if (run == end) {
            continue;
        }
        // The ground's strips are far wider than the field: start at the
        // first run that reaches into it.
        if (run->right + at.x() <= left) {
            run = std::upper_bound(
                run, end, left - at.x(), [](int x, const Run& candidate) { return x < candidate.right; });
        }
        auto* const row = reinterpret_cast<QRgb*>(bits + y * stride);
        for (; run != end && run->left + at.x() < right; ++run) {
            const int from = std::max(run->left + at.x(), left);
            const int to = std::min(run->right + at.x(), right);
            FillRun(row + from, to - from, run->colour);
        }
    }
    return true;
}

} // namespace platform
