/*
 * Simulates input by sending Qt events straight to widgets. Keys go to the form's focused widget,
 * with modifiers and text derived from the shift state. A click moves the focus as the window
 * system would, then sends a press and a release. PostKey defers SendKey through the form widget's
 * queue.
 */
#include "Input.h"

#include "QtWidgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace platform;

namespace {

Qt::KeyboardModifiers ModifiersFromShift(TShiftState shift)
{
    Qt::KeyboardModifiers modifiers;
    if (shift & ssShift) {
        modifiers |= Qt::ShiftModifier;
    }
    if (shift & ssAlt) {
        modifiers |= Qt::AltModifier;
    }
    if (shift & ssCtrl) {
        modifiers |= Qt::ControlModifier;
    }
    return modifiers;
}

QString TextForVirtualKey(TKey key, TShiftState shift)
{
    const char ch = CharacterForKey(key, shift);
    return ch ? QString(QChar(ch)) : QString();
}

} // namespace

void SendKey(TForm& form, bool press, TKey key, TShiftState shift, bool autoRepeat)
{
    QWidget* target = QApplication::focusWidget();
    // When the application focus is in another window or nowhere, this falls back to the form's
    // last focused child. If nothing has focus, the form widget itself gets the key.
    if (!target || target->window() != form.Private().widget) {
        target = form.Private().widget->focusWidget();
    }
    if (!target) {
        target = form.Private().widget;
    }
    const int qtKey = QtKeyFromVirtualKey(key);
    // Qt reports a modifier key's own modifier flipped (the state after the
    // key), so it is flipped here to arrive as given.
    Qt::KeyboardModifiers modifiers = ModifiersFromShift(shift);
    if (qtKey == Qt::Key_Shift) {
        modifiers ^= Qt::ShiftModifier;
    } else if (qtKey == Qt::Key_Control) {
        modifiers ^= Qt::ControlModifier;
    } else if (qtKey == Qt::Key_Alt) {
        modifiers ^= Qt::AltModifier;
    }
    // The scan code and native modifiers are 0, and the virtual key doubles as the native virtual
    // key.
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers, 0, key, 0,
        TextForVirtualKey(key, shift), autoRepeat);
    QApplication::sendEvent(target, &event);
}

// The form is captured by reference, so it must still exist when the queued call runs. Qt drops
// the call if the form widget is destroyed first.
void PostKey(TForm& form, bool press, TKey key, TShiftState shift, bool autoRepeat)
{
    // Routed when it is delivered, to whatever holds the focus then.
    QMetaObject::invokeMethod(
        form.Private().widget,
        [&form, press, key, shift, autoRepeat] { SendKey(form, press, key, shift, autoRepeat); },
        Qt::QueuedConnection);
}

void SendMouseClick(TControl& control, int x, int y)
{
    const TControl::Impl& impl = control.Private();
    QWidget* host = impl.widget ? impl.widget.data() : impl.parentWidget.data();
    QPoint point(x, y);
    if (!impl.widget) {
        // A windowless control is drawn in its parent, so its client point is shifted by its
        // bounds' top-left.
        point += QPoint(impl.bounds.left, impl.bounds.top);
    }
    QWidget* target = host->childAt(point);
    if (!target) {
        target = host;
    }
    // Qt moves the focus only for clicks from the window system; do as it does.
    for (QWidget* w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        // Walks up from the target to its window and focuses the first enabled widget that accepts
        // click focus.
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
    }
    const QPointF local = target->mapFrom(host, point);
    const QPointF global = host->mapToGlobal(point);
    // The event needs the point in the target, in its window and on the screen.
    const QPointF inWindow = host->mapTo(host->window(), point);
    QMouseEvent press(
        QEvent::MouseButtonPress, local, inWindow, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, local, inWindow, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}
