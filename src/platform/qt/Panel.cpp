#include "DirectPixels.h"
#include "Painter.h"
#include "QtWidgets.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

using namespace platform;

namespace {

// The panel's painter: the fills go straight into the window's pixels where
// they can (DirectPixels.h), and only the part the update reaches is drawn.
class PanelPainter final : public Painter
{
public:
    PanelPainter(QPainter& painter, const QRect& part, const QFont& font)
        : painter(painter)
        , part(part)
        , font(font)
    {
    }

    void Fill(const TRect& rect, TRgb colour) override
    {
        const QRect area = QRect(rect.left, rect.top, rect.width, rect.height) & part;
        const QRgb fill = qRgb(colour.red, colour.green, colour.blue);
        painter.fillRect(area, QColor(fill));
        if (area == part) {
            face = fill;
            filled = true;
        }
    }

    void Bevel(const TRect& frame, TRgb topLeftRgb, TRgb bottomRightRgb) override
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

    void CentredText(const TRect& area, const std::string& text) override
    {
        painter.setPen(Qt::black);
        DrawText(painter, QRect(area.left, area.top, area.width, area.height), font, ToQString(text),
            Qt::AlignCenter);
    }

private:
    QPainter& painter;
    QRect part;
    const QFont& font;
    QRgb face = 0; // what the whole part was filled with, once filled
    bool filled = false;
};

class PanelWidget final : public ContainerWidget
{
public:
    PanelWidget(QWidget* parent, const TControlDesc& desc, TControl::Impl& owner)
        : ContainerWidget(parent)
        , caption(desc.caption)
        , owner(owner)
        , outer(desc.bevelOuter)
        , inner(desc.bevelInner)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    std::string caption;

protected:
    void PaintPart(QPainter& painter, const QRect& part) const override
    {
        PanelPainter panelPainter(painter, part, textFont);
        PaintPanelFace(panelPainter, {0, 0, width(), height()},
            {part.x(), part.y(), part.width(), part.height()}, outer, inner, caption);
        PaintGraphics(painter, part);
    }

    void mousePressEvent(QMouseEvent* event) override { pressed = event->button() == Qt::LeftButton; }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool click
            = pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        pressed = false;
        if (click) {
            owner.Clicked();
        }
    }

private:
    TControl::Impl& owner;
    TBevelCut outer;
    TBevelCut inner;
    bool pressed = false;
};

struct PanelImpl final : TControl::Impl
{
    PanelImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
    {
        panel = new PanelWidget(parentWidget, desc, *this);
        panel->textFont = font;
        AdoptWidget(panel, desc);
    }
    ContainerWidget* Container() const override { return panel; }
    std::string Text() const override { return panel->caption; }
    void SetText(const std::string& text) override
    {
        panel->caption = text;
        panel->update();
    }

    PanelWidget* panel = nullptr; // owned by its parent widget
};

} // namespace

std::unique_ptr<ControlCore> platform::CreatePanel(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<PanelImpl>(form, desc);
}
