#include "DirectPixels.h"
#include "QtWidgets.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

using namespace platform;

namespace {

const QColor BevelLight(255, 255, 255);
const QColor BevelShadow(160, 160, 160);
const QColor FillColour(Qt::white);

class PanelWidget final : public ContainerWidget
{
public:
    PanelWidget(QWidget* parent, const TControlDesc& desc, TControl::Impl& owner)
        : ContainerWidget(parent)
        , caption(ToQString(desc.caption))
        , owner(owner)
        , outer(desc.bevelOuter)
        , inner(desc.bevelInner)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QString caption;

protected:
    void PaintPart(QPainter& painter, const QRect& part) const override
    {
        // Visual styles draw the window's background on panels: white like the form.
        painter.fillRect(part, FillColour);
        QRect frame = rect();
        for (const TBevelCut cut : {outer, inner}) {
            if (cut == TBevelCut::None) {
                continue;
            }
            const QColor topLeft = cut == TBevelCut::Raised ? BevelLight : BevelShadow;
            const QColor bottomRight = cut == TBevelCut::Raised ? BevelShadow : BevelLight;
            // Each line as the one-pixel rectangle it is, and only the part the
            // update reaches: the field repaints every 10 ms, mostly far from
            // its edges, and a line drawn whole costs more than its pictures.
            const std::pair<QRect, const QColor&> lines[] = {
                {QRect(frame.topLeft(), frame.topRight()), topLeft},
                {QRect(frame.topLeft(), frame.bottomLeft()), topLeft},
                {QRect(frame.bottomLeft(), frame.bottomRight()), bottomRight},
                {QRect(frame.topRight(), frame.bottomRight()), bottomRight},
            };
            QRect shaded; // around the lines of this cut drawn in a colour other than the fill's
            for (const auto& [line, colour] : lines) {
                const QRect drawn = line & part;
                // A line in the fill's colour only matters where a line before
                // it was drawn in another.
                if (drawn.isEmpty() || (colour == FillColour && !drawn.intersects(shaded))) {
                    continue;
                }
                if (!FillOpaque(painter, drawn, colour.rgb())) {
                    painter.fillRect(drawn, colour);
                }
                if (colour != FillColour) {
                    shaded |= drawn;
                }
            }
            frame.adjust(1, 1, -1, -1);
        }
        if (!caption.isEmpty()) {
            painter.setPen(Qt::black);
            DrawText(painter, frame, textFont, caption, Qt::AlignCenter);
        }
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
    std::string Text() const override { return ToStdString(panel->caption); }
    void SetText(const std::string& text) override
    {
        panel->caption = ToQString(text);
        panel->update();
    }

    PanelWidget* panel = nullptr; // owned by its parent widget
};

} // namespace

std::unique_ptr<ControlCore> platform::CreatePanel(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<PanelImpl>(form, desc);
}
