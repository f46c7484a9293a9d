/*
 * Draws the retry glyph as arcs with arrowheads. Each arrow from RetryArrows becomes an arc on the
 * circle around RetryGlyphCentre plus a filled triangular head, all shifted by the given offset.
 * Enabled, it takes one fixed colour; disabled, it is drawn twice as an etched grey.
 */
#include "RetryGlyph.h"
#include "QtWidgets.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {

void DrawArrows(QPainter& painter, QPointF offset, const QColor& colour)
{
    // Saving and restoring the painter's state keeps the translation, pen, brush and antialiasing
    // from leaking into the caller's drawing.
    painter.save();
    painter.translate(offset);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, RetryGlyphPen, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    const QRectF circle(RetryGlyphCentre - RetryGlyphRadius, RetryGlyphCentre - RetryGlyphRadius,
        2 * RetryGlyphRadius, 2 * RetryGlyphRadius);
    for (const TRetryArrow& arrow : RetryArrows()) {
        // The toolkit takes angles in sixteenths of a degree, so 90 degrees becomes 1440.
        painter.drawArc(circle, arrow.startDegrees * 16, arrow.sweepDegrees * 16);
        QPainterPath head;
        head.moveTo(arrow.head[0].x, arrow.head[0].y);
        head.lineTo(arrow.head[1].x, arrow.head[1].y);
        head.lineTo(arrow.head[2].x, arrow.head[2].y);
        head.closeSubpath();
        painter.fillPath(head, colour);
    }
    painter.restore();
}

} // namespace

void DrawRetryGlyph(QPainter& painter, int x, int y, bool enabled)
{
    if (enabled) {
        DrawArrows(painter, QPointF(x, y), QColor(RetryGlyphRed, RetryGlyphGreen, RetryGlyphBlue));
        return;
    }
    // The greyed copy: an etched grey over a white shadow.
    DrawArrows(painter, QPointF(x + 1, y + 1), Qt::white);
    DrawArrows(painter, QPointF(x, y), QColor(128, 128, 128));
}

} // namespace platform
