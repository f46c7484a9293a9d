#include "Form.h"

#include "Application.h"
#include "Exceptions.h"
#include "MediaPlayer.h"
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
#include <cctype>

using namespace platform;

namespace {

constexpr int FrameWaitMilliseconds = 2000;

bool SameName(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool IsFocusMoveKey(const QKeyEvent& event)
{
    const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    return tab && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

FormWidget::FormWidget(TForm::Impl& owner, const TFormDesc& desc)
    : ContainerWidget(nullptr)
    , owner(owner)
    , colour(desc.colour.red, desc.colour.green, desc.colour.blue)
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

void FormWidget::PaintPart(QPainter& painter, const QRect& part) const
{
    painter.fillRect(part, colour);
    PaintGraphics(painter, part);
}

TForm::Impl::Impl(TForm& form, const TFormDesc& desc)
    : form(form)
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

std::vector<TControl*> TForm::Impl::TabOrderList() const
{
    std::vector<TControl*> result;
    const auto visit = [this, &result](const auto& self, const TControl::Impl* parent) -> void {
        std::vector<TControl*> children;
        for (TControl* control : controls) {
            if (control->Private().parent == parent && !control->Private().IsGraphic()) {
                children.push_back(control);
            }
        }
        std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
            return a->Private().tabOrder < b->Private().tabOrder;
        });
        for (TControl* child : children) {
            if (child->CanFocus()) {
                result.push_back(child);
            }
            if (child->Private().Container()) {
                self(self, &child->Private());
            }
        }
    };
    visit(visit, nullptr);
    return result;
}

void TForm::Impl::FocusFirst()
{
    const std::vector<TControl*> list = TabOrderList();
    if (list.empty()) {
        widget->setFocus(Qt::ActiveWindowFocusReason);
    } else {
        list.front()->SetFocus();
    }
}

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

bool TForm::Impl::SelectNext(bool forward)
{
    const std::vector<TControl*> list = TabOrderList();
    if (list.empty()) {
        return false;
    }
    const auto current = std::find(list.begin(), list.end(), form.ActiveControl());
    std::size_t index = 0;
    if (current == list.end()) {
        index = forward ? 0 : list.size() - 1;
    } else {
        const std::size_t at = static_cast<std::size_t>(current - list.begin());
        index = forward ? (at + 1) % list.size() : (at + list.size() - 1) % list.size();
    }
    list[index]->SetFocus();
    return true;
}

bool TForm::Impl::QueryAndClose()
{
    if (closing) {
        return false;
    }
    bool canClose = true;
    bool failed = true;
    DispatchEvent([this, &canClose, &failed] {
        if (form.OnCloseQuery) {
            form.OnCloseQuery(canClose);
        }
        failed = false;
    });
    if (failed || !canClose) {
        return false;
    }
    closing = true;
    widget->hide();
    closing = false;
    if (Application && Application->MainForm() == &form) {
        Application->Terminate();
    }
    return true;
}

void TForm::Impl::KeyEvent(QKeyEvent& event, bool press)
{
    // No key preview: keys that a focused control passed up stop here.
    if (widget->focusWidget() != widget && QApplication::focusWidget() != widget) {
        event.ignore();
        return;
    }
    event.accept();
    if (!press && event.isAutoRepeat()) {
        return;
    }
    const auto& handler = press ? form.OnKeyDown : form.OnKeyUp;
    if (!handler) {
        return;
    }
    TKey key = VirtualKeyFromEvent(event);
    const TShiftState shift = ShiftFromModifiers(event.modifiers());
    DispatchEvent([&handler, &key, shift] { handler(key, shift); });
}

TForm::TForm(const TFormDesc& desc)
    : impl(std::make_unique<Impl>(*this, desc))
{
}

TForm::~TForm()
{
    // Controls go before the window that holds their widgets.
    components.clear();
}

TComponent& TForm::CreateComponent(const TControlDesc& desc)
{
    std::unique_ptr<TComponent> component;
    switch (desc.kind) {
    case TControlKind::Panel:
        component = std::make_unique<TPanel>(*this, desc);
        break;
    case TControlKind::Image:
        component = std::make_unique<TImage>(*this, desc);
        break;
    case TControlKind::Label:
        component = std::make_unique<TLabel>(*this, desc);
        break;
    case TControlKind::Timer:
        component = std::make_unique<TTimer>(*this, desc);
        break;
    case TControlKind::TrackBar:
        component = std::make_unique<TTrackBar>(*this, desc);
        break;
    case TControlKind::SpinEdit:
        component = std::make_unique<TSpinEdit>(*this, desc);
        break;
    case TControlKind::BitBtn:
        component = std::make_unique<TBitBtn>(*this, desc);
        break;
    case TControlKind::MediaPlayer:
        component = std::make_unique<TMediaPlayer>(*this, desc);
        break;
    }
    if (auto* control = dynamic_cast<TControl*>(component.get())) {
        impl->controls.push_back(control);
    }
    components.push_back(std::move(component));
    return *components.back();
}

TComponent* TForm::FindComponent(const std::string& name) const
{
    for (const auto& component : components) {
        if (SameName(component->Name(), name)) {
            return component.get();
        }
    }
    return nullptr;
}

std::string TForm::Caption() const
{
    return ToStdString(impl->widget->windowTitle());
}

int TForm::ClientWidth() const
{
    return impl->widget->width();
}

int TForm::ClientHeight() const
{
    return impl->widget->height();
}

bool TForm::Focused() const
{
    return impl->widget->focusWidget() == impl->widget;
}

TControl* TForm::ActiveControl() const
{
    const QWidget* focus = impl->widget->focusWidget();
    if (!focus || focus == impl->widget) {
        return nullptr;
    }
    for (TControl* control : impl->controls) {
        const QWidget* own = control->Private().widget;
        if (own && (own == focus || own->isAncestorOf(focus))) {
            // The innermost control wins: a panel is an ancestor of its children.
            TControl* inner = control;
            for (TControl* other : impl->controls) {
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

void TForm::Close()
{
    impl->widget->close();
}

void TForm::SendKey(bool press, TKey key, TShiftState shift, bool autoRepeat)
{
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != impl->widget) {
        target = impl->widget->focusWidget();
    }
    if (!target) {
        target = impl->widget;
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
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers, 0, key, 0,
        TextForVirtualKey(key, shift), autoRepeat);
    QApplication::sendEvent(target, &event);
}

void TForm::PostKey(bool press, TKey key, TShiftState shift, bool autoRepeat)
{
    // Routed when it is delivered, to whatever holds the focus then.
    QMetaObject::invokeMethod(
        impl->widget, [this, press, key, shift, autoRepeat] { SendKey(press, key, shift, autoRepeat); },
        Qt::QueuedConnection);
}

TPixels TForm::Grab() const
{
    return ToPixels(impl->widget->grab().toImage());
}
