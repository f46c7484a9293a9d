#include "Painter.h"
#include "DirectPixels.h"
#include "QtWidgets.h"

#include <QPainter>

#include <utility>

namespace platform {

QtPainter::QtPainter(QPainter& painter, const QRect& part)
    : painter(painter)
    , part(part)
    , clip(part)
{
}

void QtPainter::Fill(const TRect& rect, TRgb colour)
{
    const QRect area = QRect(rect.left, rect.top, rect.width, rect.height) & part;
    const QRgb fill = qRgb(colour.red, colour.green, colour.blue);
    painter.fillRect(area, QColor(fill));
    if (area == part) {
        face = fill;
        filled = true;
    }
}

void QtPainter::Bevel(const TRect& frame, TRgb topLeftRgb, TRgb bottomRightRgb)
{
    const QRect box(frame.left, frame.top, frame.width, frame.height);
    const QRgb topLeft = qRgb(topLeftRgb.red, topLeftRgb.green, topLeftRgb.blue);
    const QRgb bottomRight = qRgb(bottomRightRgb.red, bottomRightRgb.green, bottomRightRgb.blue);
    // Each line as the one-pixel rectangle it is, and only the part the
    // update reaches: the field repaints every 10 ms, mostly far from its
    // edges, and a line drawn whole costs more than its pictures.
    const std::pair<QRect, QRgb> lines[] = {
        {QRect(box.topLeft(), box.topRight()), topLeft},
        {QRect(box.topLeft(), box.bottomLeft()), topLeft},
        {QRect(box.bottomLeft(), box.bottomRight()), bottomRight},
        {QRect(box.topRight(), box.bottomRight()), bottomRight},
    };
    QRect shaded; // around the lines drawn in a colour other than the face's
    for (const auto& [line, colour] : lines) {
        const QRect drawn = line & part;
        const bool onFace = filled && colour == face;
        // A line in the face's colour only matters where a line before it
        // was drawn in another.
        if (drawn.isEmpty() || (onFace && !drawn.intersects(shaded))) {
            continue;
        }
        if (!FillOpaque(painter, drawn, colour)) {
            painter.fillRect(drawn, QColor(colour));
        }
        if (!onFace) {
            shaded |= drawn;
        }
    }
}

void QtPainter::Text(const ControlCore& owner, const TRect& box, const std::string& text, TTextPlace place)
{
    const auto& control = static_cast<const TControl::Impl&>(owner);
    const QRect area(box.left, box.top, box.width, box.height);
    // A label shows only within its bounds; a caption is laid out as the
    // toolkit lays it, centred, and may reach into the bevels round it.
    ClipTo(place == TTextPlace::TopLeft ? area & part : part);
    painter.setPen(Qt::black);
    DrawText(painter, area, control.font, control.TextToDraw(text),
        place == TTextPlace::Centre ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

void QtPainter::Picture(const ControlCore& image, const TRect& drawn, const TRect& area)
{
    const QRect reached = QRect(area.left, area.top, area.width, area.height) & part;
    // Setting a clip costs about what blending a small picture does: a
    // picture draws just what reaches the part where it can.
    if (!clip.contains(reached)) {
        ClipTo(part);
    }
    static_cast<const TControl::Impl&>(image).PaintPicture(
        painter, QRect(drawn.left, drawn.top, drawn.width, drawn.height), reached);
}

void QtPainter::ClipTo(const QRect& area)
{
    if (area != clip) {
        painter.setClipRect(area);
        clip = area;
    }
}

} // namespace platform
