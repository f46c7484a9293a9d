#include "Controls.h"
#include "Form.h"
#include "QtWidgets.h"
#include "SpinEditText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include <algorithm>
#include <limits>

using namespace platform;

namespace {

constexpr int ButtonWidth = 16;
constexpr int Increment = 1;

bool ParseWholeNumber(const QString& text, int& value)
{
    return platform::ParseWholeNumber(ToStdString(text), value);
}

class SpinWidget final : public QWidget
{
public:
    // The digits take the control's font, which the widget passes on to the edit box.
    SpinWidget(QWidget* parent, const TControlDesc& desc)
        : QWidget(parent)
        , minValue(desc.minimum)
        , maxValue(desc.maximum)
    {
        edit = new QLineEdit(this);
        up = new QToolButton(this);
        down = new QToolButton(this);
        for (QToolButton* button : {up, down}) {
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoRepeat(true);
        }
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        edit->setTextMargins(0, 0, ButtonWidth, 0);
        edit->installEventFilter(this);
        setFocusProxy(edit);
        setFocusPolicy(Qt::StrongFocus);
        QObject::connect(up, &QToolButton::clicked, [this] { Step(Increment); });
        QObject::connect(down, &QToolButton::clicked, [this] { Step(-Increment); });
        SetValue(desc.value);
    }

    int Clamp(int value) const { return std::clamp(value, minValue, std::max(minValue, maxValue)); }

    int Value() const
    {
        int value = 0;
        return ParseWholeNumber(edit->text(), value) ? value : minValue;
    }

    void SetValue(int value) { edit->setText(QString::number(Clamp(value))); }

    void Step(int delta)
    {
        const long long next = static_cast<long long>(Value()) + delta;
        SetValue(static_cast<int>(std::clamp<long long>(next, minValue, std::max(minValue, maxValue))));
        edit->selectAll();
    }

    QLineEdit* edit = nullptr;
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    int minValue;
    int maxValue;

protected:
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
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                Step(key->key() == Qt::Key_Up ? Increment : -Increment);
                return true;
            }
            return !Allowed(key->text());
        }
        if (event->type() == QEvent::FocusOut) {
            // Leaving clamps a number; a text that is no number stays as typed.
            int value = 0;
            if (ParseWholeNumber(edit->text(), value) && Clamp(value) != value) {
                SetValue(value);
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

    SpinWidget* spin = nullptr; // owned by its parent widget
};

SpinWidget& Spin(const TControl& control)
{
    return *static_cast<const SpinEditImpl&>(control.Private()).spin;
}

} // namespace

TSpinEdit::TSpinEdit(TForm& owner, const TControlDesc& desc)
    : TControl(owner, desc, std::make_unique<SpinEditImpl>(owner, desc))
{
}

int TSpinEdit::Value() const
{
    return Spin(*this).Value();
}

void TSpinEdit::SetValue(int value)
{
    Spin(*this).SetValue(value);
}

std::string TSpinEdit::Text() const
{
    return ToStdString(Spin(*this).edit->text());
}

void TSpinEdit::SetText(const std::string& text)
{
    Spin(*this).edit->setText(ToQString(text));
}

int TSpinEdit::MinValue() const
{
    return Spin(*this).minValue;
}

int TSpinEdit::MaxValue() const
{
    return Spin(*this).maxValue;
}
