/*
 * Carries each control's platform side. A control either owns a toolkit widget, set up by
 * AdoptWidget, or is a graphic that its parent container paints itself from its graphics list.
 * Most methods branch on whether a widget exists: with one, geometry, visibility, painting and
 * focus go to the widget; without one, changes become repaints of the container over the control's
 * bounds. A container's paint event paints its own part and then its graphics, once for each
 * rectangle of the damaged region. Graphics join the container's list in Attached and leave it in
 * the destructor.
 */
#include "Controls.h"

#include "Form.h"
#include "QtWidgets.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

using namespace platform;

ContainerWidget::ContainerWidget(QWidget* parent)
    : QWidget(parent)
{
}

void ContainerWidget::UpdateMoved(const TRect& from, const TRect& to)
{
    // Repaints just the area the graphics list reports for this move, and nothing when Moved says
    // none is needed.
    if (graphics.Moved(from, to)) {
        const TRect& moved = graphics.MovedArea();
        update(moved.left, moved.top, moved.width, moved.height);
    }
}

void ContainerWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Each damaged rectangle is clipped and painted on its own, so nothing outside it is drawn.
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        QtPainter partPainter(painter, part);
        PaintPart(partPainter, part);
        PaintGraphics(partPainter, graphics, ToRect(part));
    }
}

TControl::Impl::Impl(TForm& form, const TControlDesc& desc)
    : ControlCore(form, desc)
{
    // A control with a parent lives in that parent's container, a top-level one in the form's
    // widget; with no font named, the control takes that widget's textFont.
    parentWidget = parent ? static_cast<Impl*>(parent)->Container() : form.Private().widget;
    font = ResolveFont(desc.font, parentWidget->textFont);
}

TControl::Impl& TControl::Private() const
{
    return static_cast<Impl&>(*impl);
}

TControl::Impl::~Impl()
{
    if (widget) {
        // A control may go before the parent widget that would delete it.
        delete widget.data();
    } else if (parentWidget) {
        // The graphic leaves the list and the area it covered is repainted, so it vanishes.
        parentWidget->graphics.Remove(this);
        parentWidget->update(ToQRect(bounds));
    }
}

void TControl::Impl::AdoptWidget(QWidget* created, const TControlDesc& desc)
{
    windowed = true;
    widget = created;
    created->setGeometry(ToQRect(bounds));
    // The font is set only when the description names one; otherwise the widget inherits its
    // parent's.
    if (desc.font.name) {
        created->setFont(font);
    }
    if (desc.cursor == TCursor::HandPoint) {
        created->setCursor(Qt::PointingHandCursor);
    }
    created->setVisible(visible);
}

void TControl::Impl::SetBounds(const QRect& rect)
{
    const TRect next = ToRect(rect);
    // An unchanged rectangle returns early, so no geometry change or repaint is queued.
    if (next == bounds) {
        return;
    }
    const TRect old = bounds;
    bounds = next;
    if (widget) {
        widget->setGeometry(rect);
    } else if (visible && parentWidget) {
        // A hidden graphic needs no repaint; a shown one hands both old and new bounds to the
        // container.
        parentWidget->UpdateMoved(old, next);
    }
}

void TControl::Impl::Repaint() const
{
    if (widget) {
        widget->update();
    } else if (visible && parentWidget) {
        parentWidget->update(ToQRect(bounds));
    }
}

void TControl::Impl::Attached()
{
    if (IsGraphic()) {
        parentWidget->graphics.Add(this);
        Repaint();
    }
}

bool TControl::Impl::Visible() const
{
    // For a widget this reads its own hidden flag, not whether its ancestors are shown.
    return widget ? !widget->isHidden() : visible;
}

void TControl::Impl::SetVisible(bool shown)
{
    if (!widget) {
        if (visible != shown && parentWidget) {
            visible = shown;
            parentWidget->update(ToQRect(bounds));
        }
        return;
    }
    QWidget& own = *widget;
    if (shown) {
        own.show();
        return;
    }
    TForm::Impl& owner = form.Private();
    // Focus is read before hiding: if the widget or a child of it held it, the form's widget takes
    // it afterwards.
    const QWidget* focus = owner.widget->focusWidget();
    const bool holdsFocus = focus && (focus == &own || own.isAncestorOf(focus));
    // Qt would pass the focus on to the next widget; the form keeps it instead.
    owner.suppressFocusMove = true;
    own.hide();
    owner.suppressFocusMove = false;
    if (holdsFocus) {
        owner.widget->setFocus(Qt::OtherFocusReason);
    }
}

bool TControl::Impl::CanFocus() const
{
    const QWidget* own = widget;
    // Focusable only with a widget that takes Tab focus, is enabled and would be shown along with
    // the form's widget.
    if (!own || !(own->focusPolicy() & Qt::TabFocus) || !own->isEnabled()) {
        return false;
    }
    return own->isVisibleTo(form.Private().widget);
}

bool TControl::Impl::Focused() const
{
    const QWidget* own = widget;
    if (!own) {
        return false;
    }
    const QWidget* focus = form.Private().widget->focusWidget();
    // The focus proxy counts as well, for widgets that hand their focus to an inner one.
    return focus && (focus == own || focus == own->focusProxy());
}

void TControl::Impl::SetFocus()
{
    if (widget) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

TSize TControl::Impl::MeasureText(const std::string& text) const
{
    const QSize size = platform::MeasureText(font, ToQString(text));
    return {size.width(), size.height()};
}
