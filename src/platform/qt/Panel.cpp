/*
 * Provides the panel control: PanelImpl builds a PanelWidget under the form's parent widget and
 * hands it the control's font. The widget paints its bevelled face and caption through
 * PaintPanelFace, and reports a left click to its owner. Text and SetText read and replace that
 * caption.
 */
#include "QtWidgets.h"

#include <QMouseEvent>

using namespace platform;

namespace {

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
        // The toolkit does not clear the area before painting, so what PaintPanelFace draws is all
        // that shows there.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    std::string caption;

protected:
    void PaintPart(QtPainter& painter, const QRect& part) const override
    {
        PaintPanelFace(painter, owner, ToRect(rect()), ToRect(part), outer, inner, caption);
    }

    // A press of any other button clears pressed, so only a left press followed by a left release
    // counts.
    void mousePressEvent(QMouseEvent* event) override { pressed = event->button() == Qt::LeftButton; }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A press inside, a drag out and a release outside gives no click.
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
        // The caption is read only when painting, so a new one shows only after this repaint.
        panel->update();
    }

    PanelWidget* panel = nullptr; // owned by its parent widget
};

} // namespace

std::unique_ptr<ControlCore> platform::CreatePanel(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<PanelImpl>(form, desc);
}
