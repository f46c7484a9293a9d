#include "MessageBox.h"

#include "Form.h"
#include "QtWidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <vector>

using namespace platform;

namespace {

std::vector<QPointer<QMessageBox>>& OpenBoxes()
{
    static std::vector<QPointer<QMessageBox>> boxes;
    return boxes;
}

// A Yes/No question has no cancel: Escape and a close from the desktop do
// nothing until a button is pressed (Qt would take them for No).
//
// The box keeps the owner's upper half in sight: a window shows its state at
// the top (the game its final score), and the question must not hide it. It
// keeps the lines of its text whole as long as it fits on the screen, where
// Qt would wrap them at half the screen's width. And when the owner it blocks
// is activated (clicked), the box takes the keyboard back, as the classic
// desktop does for a disabled owner.
class AnswerBox final : public QMessageBox
{
public:
    AnswerBox(Icon icon, const QString& title, const QString& text, QWidget* owner, bool answerRequired)
        : QMessageBox(icon, title, text, NoButton, owner)
        , owner(owner)
        , answerRequired(answerRequired)
    {
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
            if (focus && focus != windowHandle() && QApplication::activeModalWidget() == this) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        raise();
                        activateWindow();
                    },
                    Qt::QueuedConnection);
            }
        });
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        KeepLinesWhole();
        QMessageBox::showEvent(event); // sizes the box and centres it on the owner
        UndoWholeLinesIfCut();
        if (owner) {
            PlaceOverOwnersLowerHalf();
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (answerRequired && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (answerRequired) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    const QScreen* Screen() const { return owner ? owner->screen() : screen(); }

    // The label's least width is the text's own width, or all the room the
    // screen leaves when the text is wider; Qt's sizing then wraps it no
    // narrower. Should Qt's own width limit still be narrower than that, its
    // sizing is left to wrap as it would.
    void KeepLinesWhole()
    {
        auto* label = Label();
        const QScreen* shownOn = Screen();
        if (!label || !layout() || !shownOn) {
            return;
        }
        ensurePolished();
        label->setWordWrap(false);
        layout()->activate();
        const int text = label->sizeHint().width();
        const int around = layout()->totalMinimumSize().width() - text;
        const int frame = owner ? owner->frameGeometry().width() - owner->width() : 0;
        const int room = shownOn->availableGeometry().width() - frame - around;
        label->setMinimumWidth(std::clamp(text, 0, std::max(room, 0)));
    }

    void UndoWholeLinesIfCut()
    {
        auto* label = Label();
        if (label && layout() && layout()->totalMinimumSize().width() > width()) {
            label->setMinimumWidth(0);
            QEvent sizeAgain(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(this, &sizeAgain);
        }
    }

    QLabel* Label() const { return findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

    // Centred across the owner, the top edge at the owner's middle, and kept
    // on the screen. Where the window system places dialogs itself (Wayland)
    // the move does nothing.
    void PlaceOverOwnersLowerHalf()
    {
        const QScreen* shownOn = Screen();
        if (!shownOn) {
            return;
        }
        const QRect client(owner->mapToGlobal(QPoint(0, 0)), owner->size());
        const QRect ownerFrame = owner->frameGeometry();
        const QSize frame(ownerFrame.width() - owner->width(), ownerFrame.height() - owner->height());
        const QSize outer = size() + frame;
        const QRect area = shownOn->availableGeometry();
        const int x = std::clamp(ownerFrame.center().x() - outer.width() / 2, area.left(),
            std::max(area.left(), area.right() + 1 - outer.width()));
        const int y = std::clamp(client.top() + client.height() / 2, area.top(),
            std::max(area.top(), area.bottom() + 1 - outer.height()));
        move(x, y);
    }

    QPointer<QWidget> owner;
    bool answerRequired;
};

// A CR alone breaks the line, as does CR LF.
QString LineBreaks(const std::string& text)
{
    QString converted = ToQString(text);
    converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    converted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return converted;
}

QMessageBox::Icon IconFromFlags(unsigned flags)
{
    switch (flags & 0xF0u) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    case 0x20u:
        return QMessageBox::Question;
    case 0x30u:
        return QMessageBox::Warning;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int platform::ShowNativeMessageBox(
    TForm* owner, const std::string& text, const std::string& caption, unsigned flags)
{
    QWidget* parent = owner ? owner->Private().widget : nullptr;
    if (parent && !parent->isVisible()) {
        parent = nullptr;
    }
    const bool yesNo = (flags & 0x0Fu) == MB_YESNO;
    AnswerBox box(IconFromFlags(flags), ToQString(caption), LineBreaks(text), parent, yesNo);
    // Modal to the whole application even with an owner: Qt turns a box
    // modal to its window alone into a sheet, which Wayland's decorations
    // leave without a title bar. The owner still holds it as its dialog.
    box.setWindowModality(Qt::ApplicationModal);
    if (yesNo) {
        // Only the two answers end the question: the title bar offers no
        // close, minimise or maximise that would do nothing.
        box.setWindowFlags(
            Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::No);
        box.setDefaultButton(yes);
    } else {
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
    }
    OpenBoxes().push_back(&box);
    box.exec();
    OpenBoxes().pop_back();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Ok:
        return IDOK;
    default:
        return 0;
    }
}

void platform::EndMessageBoxes()
{
    for (const QPointer<QMessageBox>& box : OpenBoxes()) {
        if (box) {
            box->done(0);
        }
    }
}
