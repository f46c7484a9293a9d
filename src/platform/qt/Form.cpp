#include "Form.h"

#include "Application.h"
#include "Exceptions.h"
#include "QtWidgets.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

using namespace platform;

namespace {

constexpr int FrameWaitMilliseconds = 2000;

bool IsFocusMoveKey(const QKeyEvent& event)
{
    const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    return tab && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

FormWidget::FormWidget(TForm::Impl& owner, const TFormDesc& desc)
    : ContainerWidget(nullptr)
    , owner(owner)
    , colour(desc.colour)
    , fixedSize(desc.fixedSize)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (!desc.systemMenuOnly) {
        flags |= Qt::WindowMinMaxButtonsHint;
    }
    if (desc.fixedSize) {
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    }
    setWindowFlags(flags);
    // The form takes the focus only when given it (a hidden panel's control
    // passes it here), never by a click or Tab.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool FormWidget::focusNextPrevChild(bool next)
{
    if (owner.suppressFocusMove) {
        return true;
    }
    owner.SelectNext(next);
    return true;
}

bool FormWidget::event(QEvent* event)
{
    // Tab belongs to focus movement even when no control can take the focus.
    if (event->type() == QEvent::KeyPress && IsFocusMoveKey(*static_cast<QKeyEvent*>(event))) {
        const auto* key = static_cast<QKeyEvent*>(event);
        focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        event->accept();
        return true;
    }
    return ContainerWidget::event(event);
}

void FormWidget::keyPressEvent(QKeyEvent* event)
{
    owner.KeyEvent(*event, true);
}

void FormWidget::keyReleaseEvent(QKeyEvent* event)
{
    owner.KeyEvent(*event, false);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    if (owner.QueryAndClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void FormWidget::changeEvent(QEvent* event)
{
    ContainerWidget::changeEvent(event);
    // A fixed-size window cannot fill the screen. A maximise asked for by a
    // title bar that offers it anyway (Qt's own on Wayland) or by the
    // compositor is undone. Queued: the window system is still delivering it.
    if (event->type() == QEvent::WindowStateChange && fixedSize && (windowState() & Qt::WindowMaximized)) {
        restoring = heldSize.isValid();
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); }, Qt::QueuedConnection);
    }
}

void FormWidget::resizeEvent(QResizeEvent* event)
{
    ContainerWidget::resizeEvent(event);
    if (!heldSize.isValid()) {
        return;
    }
    if (size() == heldSize) {
        restoring = false;
        return;
    }
    // The size the compositor asked for is answered first; ours follows.
    // Not while a maximise is undone: until the compositor has agreed, the
    // window has to keep the whole screen's size.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!restoring && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                && size() != heldSize) {
                resize(heldSize);
            }
        },
        Qt::QueuedConnection);
}

void FormWidget::moveEvent(QMoveEvent* event)
{
    ContainerWidget::moveEvent(event);
    owner.RecentreIfFrameChanged();
}

void FormWidget::PaintPart(QtPainter& painter, const QRect& part) const
{
    painter.Fill(ToRect(part), colour);
}

TForm::Impl::Impl(TForm& form, const TFormDesc& desc)
    : FormCore(form, desc)
{
    auto owned = std::make_unique<FormWidget>(*this, desc);
    widget = owned.get();
    widgetOwner = std::move(owned);
    widget->setWindowTitle(ToQString(desc.caption));
    widget->textFont = ResolveFont(desc.font, DefaultFont());
    widget->setFont(widget->textFont);
    if (desc.fixedSize && ToolkitDrawsTitleBars()) {
        // Qt's own bar offers maximise, and Qt would answer it with the fixed
        // size, which Wayland forbids (Weston ends such a client). Without a
        // size limit the window takes the whole screen for a moment and is
        // restored; any other size is put back at once.
        widget->heldSize = QSize(desc.clientWidth, desc.clientHeight);
        widget->resize(widget->heldSize);
    } else if (desc.fixedSize) {
        widget->setFixedSize(desc.clientWidth, desc.clientHeight);
    } else {
        widget->resize(desc.clientWidth, desc.clientHeight);
    }
}

TForm::Impl::~Impl() = default;

void TForm::Impl::Centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect desktop = screen->virtualGeometry();
    centredFrame = widget->frameGeometry().size();
    const int x = std::max(0, (desktop.width() - centredFrame.width()) / 2);
    const int y = std::max(0, (desktop.height() - centredFrame.height()) / 2);
    // Measured from the primary screen's corner, as the layout's placement is.
    widget->move(screen->geometry().topLeft() + QPoint(x, y));
}

void TForm::Impl::RecentreIfFrameChanged()
{
    if (centrePending && widget->frameGeometry().size() != centredFrame) {
        centrePending = false;
        Centre();
    }
}

void TForm::Impl::ShowCentred()
{
    // A Wayland compositor places windows itself and ignores a program's wish.
    if (!desktopCentre || QGuiApplication::platformName() == QLatin1String("wayland")) {
        widget->show();
        return;
    }
    Centre();
    widget->show();
    // The frame's size arrives with a later move; until then it is a guess.
    centrePending = true;
    QTimer::singleShot(FrameWaitMilliseconds, widget, [this] { centrePending = false; });
}

void TForm::Impl::KeyEvent(QKeyEvent& event, bool press)
{
    // No key preview: keys that a focused control passed up stop here.
    if (widget->focusWidget() != widget && QApplication::focusWidget() != widget) {
        event.ignore();
        return;
    }
    event.accept();
    KeyArrived(
        press, VirtualKeyFromEvent(event), ShiftFromModifiers(event.modifiers()), event.isAutoRepeat());
}

std::unique_ptr<FormCore> platform::CreateFormCore(TForm& form, const TFormDesc& desc)
{
    return std::make_unique<TForm::Impl>(form, desc);
}

TForm::Impl& TForm::Private() const
{
    return static_cast<Impl&>(*impl);
}

std::string platform::WindowCaption(const TForm& form)
{
    return ToStdString(form.Private().widget->windowTitle());
}

TSize platform::ClientSize(const TForm& form)
{
    const QWidget& window = *form.Private().widget;
    return {window.width(), window.height()};
}

bool platform::WindowHasFocus(const TForm& form)
{
    const QWidget* window = form.Private().widget;
    return window->focusWidget() == window;
}

void platform::FocusWindow(TForm& form)
{
    form.Private().widget->setFocus(Qt::ActiveWindowFocusReason);
}

TControl* platform::FocusedControl(const TForm& form)
{
    const TForm::Impl& impl = form.Private();
    const QWidget* focus = impl.widget->focusWidget();
    if (!focus || focus == impl.widget) {
        return nullptr;
    }
    for (TControl* control : impl.controls) {
        const QWidget* own = control->Private().widget;
        if (own && (own == focus || own->isAncestorOf(focus))) {
            // The innermost control wins: a panel is an ancestor of its children.
            TControl* inner = control;
            for (TControl* other : impl.controls) {
                const QWidget* w = other->Private().widget;
                if (w && w != own && own->isAncestorOf(w) && (w == focus || w->isAncestorOf(focus))) {
                    inner = other;
                }
            }
            return inner;
        }
    }
    return nullptr;
}

void platform::HideWindow(TForm& form)
{
    form.Private().widget->hide();
}

void platform::RequestClose(TForm& form)
{
    form.Private().widget->close();
}
