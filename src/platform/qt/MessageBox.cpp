#include "MessageBox.h"

#include "Application.h"
#include "Form.h"
#include "QtWidgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <vector>

using namespace platform;

namespace {

std::function<int(const TMessageBoxCall&)>& Responder()
{
    static std::function<int(const TMessageBoxCall&)> responder;
    return responder;
}

std::vector<QPointer<QMessageBox>>& OpenBoxes()
{
    static std::vector<QPointer<QMessageBox>> boxes;
    return boxes;
}

// A Yes/No question has no cancel: Escape and the window's close button do
// nothing until a button is pressed (Qt would take them for No).
class AnswerBox final : public QMessageBox
{
public:
    AnswerBox(Icon icon, const QString& title, const QString& text, QWidget* parent, bool answerRequired)
        : QMessageBox(icon, title, text, NoButton, parent)
        , answerRequired(answerRequired)
    {
    }

protected:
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

int MessageBox(TForm* owner, const std::string& text, const std::string& caption, unsigned flags)
{
    // Once the quit is posted a box would only take it and close at once.
    if (Application && Application->Terminated()) {
        return 0;
    }
    if (Responder()) {
        return Responder()(TMessageBoxCall {text, caption, flags});
    }
    QWidget* parent = owner ? owner->Private().widget : nullptr;
    if (parent && !parent->isVisible()) {
        parent = nullptr;
    }
    const bool yesNo = (flags & 0x0Fu) == MB_YESNO;
    AnswerBox box(IconFromFlags(flags), ToQString(caption), LineBreaks(text), parent, yesNo);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (yesNo) {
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

void SetMessageBoxResponder(std::function<int(const TMessageBoxCall& call)> responder)
{
    Responder() = std::move(responder);
}

void platform::EndMessageBoxes()
{
    for (const QPointer<QMessageBox>& box : OpenBoxes()) {
        if (box) {
            box->done(0);
        }
    }
}
