#include "QtWidgets.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double Centre = RetryGlyphSize / 2.0;
constexpr double Radius = 5.5;
constexpr int ArcDegrees = 125;

// Two arcs round one circle, each ending in a head that chases the other's tail.
void DrawArrows(QPainter& painter, QPointF offset, const QColor& colour)
{
    painter.save();
    painter.translate(offset);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    const QRectF circle(Centre - Radius, Centre - Radius, 2 * Radius, 2 * Radius);
    for (const int start : {20, 200}) {
        painter.drawArc(circle, start * 16, ArcDegrees * 16);
        const double end = (start + ArcDegrees) * std::numbers::pi / 180.0;
        const QPointF tip(Centre + Radius * std::cos(end), Centre - Radius * std::sin(end));
        const QPointF along(-std::sin(end), -std::cos(end)); // counter-clockwise on screen
        const QPointF outward(std::cos(end), -std::sin(end));
        QPainterPath head;
        head.moveTo(tip + along * 3.5);
        head.lineTo(tip + outward * 3.2 - along * 0.6);
        head.lineTo(tip - outward * 3.2 - along * 0.6);
        head.closeSubpath();
        painter.fillPath(head, colour);
    }
    painter.restore();
}

} // namespace

void DrawRetryGlyph(QPainter& painter, int x, int y, bool enabled)
{
    if (enabled) {
        DrawArrows(painter, QPointF(x, y), QColor(0, 140, 0));
        return;
    }
    // The greyed copy: an etched grey over a white shadow.
    DrawArrows(painter, QPointF(x + 1, y + 1), Qt::white);
    DrawArrows(painter, QPointF(x, y), QColor(128, 128, 128));
}

} // namespace platform
