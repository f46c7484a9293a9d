/*
 * Implements the spin edit: a line edit filling the widget with up and down buttons laid over its
 * right end. Buttons, auto-repeat and the Up and Down keys all go through Step, which lets
 * SpinRange compute the new text. An event filter on the edit also rejects typed characters that
 * cannot make a number. When focus leaves, it lets the range rewrite the text.
 */
#include "QtWidgets.h"
#include "SpinEditText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

using namespace platform;

namespace {

// Serves both as the buttons' width and as the edit's right text margin, so digits never run under
// the buttons.
constexpr int ButtonWidth = 16;

class SpinWidget final : public QWidget
{
public:
    // The digits take the control's font, which the widget passes on to the edit box.
    SpinWidget(QWidget* parent, const TControlDesc& desc)
        : QWidget(parent)
        , range(desc.minimum, desc.maximum)
    {
        edit = new QLineEdit(this);
        up = new QToolButton(this);
        down = new QToolButton(this);
        // Without focus the buttons leave it in the edit; auto-repeat makes holding a button send
        // repeated clicks, each one a Step.
        for (QToolButton* button : {up, down}) {
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoRepeat(true);
        }
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        edit->setTextMargins(0, 0, ButtonWidth, 0);
        edit->installEventFilter(this);
        // Focus given to the spin widget goes to the edit inside it.
        setFocusProxy(edit);
        setFocusPolicy(Qt::StrongFocus);
        QObject::connect(up, &QToolButton::clicked, [this] { Step(SpinIncrement); });
        QObject::connect(down, &QToolButton::clicked, [this] { Step(-SpinIncrement); });
        SetText(range.TextOf(desc.value));
    }

    std::string Text() const { return ToStdString(edit->text()); }
    void SetText(const std::string& text) { edit->setText(ToQString(text)); }

    void Step(int delta)
    {
        SetText(range.Stepped(Text(), delta));
        // Selecting the stepped value lets the next typing replace it whole.
        edit->selectAll();
    }

    QLineEdit* edit = nullptr;
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    SpinRange range;

protected:
    // With a height of 21, half is 10: the up button sits at 2 with height 8, the down button at
    // 10 with height 9. Raising keeps both above the edit that covers the whole widget.
    void resizeEvent(QResizeEvent*) override
    {
        edit->setGeometry(rect());
        const int frame = 2;
        const int half = height() / 2;
        up->setGeometry(width() - ButtonWidth - frame, frame, ButtonWidth, half - frame);
        down->setGeometry(width() - ButtonWidth - frame, half, ButtonWidth, height() - half - frame);
        up->raise();
        down->raise();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit) {
            return false;
        }
        // Returning true swallows the key, so Up and Down step instead of moving the cursor. Keys
        // without text, such as Backspace, pass because an empty text is allowed.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                Step(key->key() == Qt::Key_Up ? SpinIncrement : -SpinIncrement);
                return true;
            }
            return !Allowed(key->text());
        }
        // Returning false still lets the edit handle the focus loss itself; the text is replaced
        // only when AfterLeaving gives one.
        if (event->type() == QEvent::FocusOut) {
            if (const auto left = range.AfterLeaving(Text())) {
                SetText(*left);
            }
        }
        return false;
    }

private:
    // Typing is limited to what can make a number; pasting is not.
    static bool Allowed(const QString& text)
    {
        const QString separator = QLocale().decimalPoint();
        for (const QChar ch : text) {
            // Only the first character of the locale's separator is used, and '.' when the locale
            // gives none.
            if (!AllowedWhileTyping(ch.unicode(), separator.isEmpty() ? U'.' : separator.at(0).unicode())) {
                return false;
            }
        }
        return true;
    }
};

struct SpinEditImpl final : TControl::Impl
{
    SpinEditImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
    {
        spin = new SpinWidget(parentWidget, desc);
        AdoptWidget(spin, desc);
    }

    std::string Text() const override { return spin->Text(); }
    void SetText(const std::string& text) override { spin->SetText(text); }

    SpinWidget* spin = nullptr; // owned by its parent widget
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateSpinEdit(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<SpinEditImpl>(form, desc);
}
