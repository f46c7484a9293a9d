// The real message box: buttons, icon, the CR line break, modality and the
// form's focus afterwards.
#include "PlatformFixture.h"

#include "Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

using MessageBoxes = PlatformTest;

struct SeenBox
{
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool yesIsDefault = false;
    int buttons = 0;
};

// Answers the next modal box with the button once it is up.
void AnswerNextBox(QMessageBox::StandardButton button, SeenBox& seen)
{
    QTimer::singleShot(0, [button, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextBox(button, seen);
            return;
        }
        seen = {box->text(), box->windowTitle(), box->icon(),
            box->defaultButton() == box->button(QMessageBox::Yes), static_cast<int>(box->buttons().size())};
        box->button(button)->click();
    });
}

TEST_F(MessageBoxes, RealBoxBreaksLinesAtCrAndReturnsTheAnswer)
{
    TForm& form = Show(SettingsRows());
    Find<TControl>(form, "settings").Hide();
    SetMessageBoxResponder({});

    struct Case
    {
        unsigned flags;
        QMessageBox::StandardButton press;
        int result;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONERROR, QMessageBox::No, IDNO, QMessageBox::Critical},
        {MB_YESNO | MB_ICONINFORMATION, QMessageBox::Yes, IDYES, QMessageBox::Information},
        {MB_OK | MB_ICONERROR, QMessageBox::Ok, IDOK, QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        SeenBox seen;
        AnswerNextBox(c.press, seen);
        EXPECT_EQ(MessageBox(&form, "first part !\rMau main lagi ?", "Gondravi", c.flags), c.result);
        EXPECT_EQ(seen.text, QStringLiteral("first part !\nMau main lagi ?"));
        EXPECT_EQ(seen.title, QStringLiteral("Gondravi"));
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.flags & MB_YESNO ? 2 : 1);
        if (c.flags & MB_YESNO) {
            EXPECT_TRUE(seen.yesIsDefault);
        }
        Application->ProcessMessages();
        EXPECT_TRUE(form.Focused()) << "the form keeps the focus after the box";
    }
}

TEST_F(MessageBoxes, AQuestionIgnoresEscapeAndTheCloseButton)
{
    TForm& form = Show({});
    SetMessageBoxResponder({});
    bool stillUp = false;
    std::function<void()> tryToDismiss = [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) {
            QTimer::singleShot(0, tryToDismiss);
            return;
        }
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
        box->close();
        stillUp = box->isVisible();
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
    };
    QTimer::singleShot(0, tryToDismiss);
    EXPECT_EQ(MessageBox(&form, "Mau main lagi ?", "Gondravi", MB_YESNO | MB_ICONERROR), IDYES);
    EXPECT_TRUE(stillUp);
}

TEST_F(MessageBoxes, TerminatingWhileABoxIsOpenEndsItWithoutAnAnswer)
{
    TForm& form = Show({});
    SetMessageBoxResponder({});
    int closeQueries = 0;
    form.OnCloseQuery = [&closeQueries](bool&) { ++closeQueries; };
    // A close request arrives while the question is open, as a signal would bring it.
    std::function<void()> closeWhenUp = [&] {
        if (!QApplication::activeModalWidget()) {
            QTimer::singleShot(0, closeWhenUp);
            return;
        }
        form.Close();
    };
    QTimer::singleShot(0, closeWhenUp);
    EXPECT_EQ(MessageBox(&form, "Mau main lagi ?", "Gondravi", MB_YESNO | MB_ICONINFORMATION), 0);
    EXPECT_EQ(closeQueries, 1);
    EXPECT_TRUE(Application->Terminated());

    // The rest of the handler may fail; no further box holds the end up.
    QObject guard;
    QTimer::singleShot(2000, &guard, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a box was shown after the quit";
            box->close();
        }
    });
    EXPECT_EQ(MessageBox(&form, "Couldn't open", "Gondravi", MB_OK | MB_ICONERROR), 0);
}

TEST_F(MessageBoxes, TheErrorBoxGoesThroughTheResponderWithTheTitle)
{
    Application->SetTitle("Gondravi");
    Application->ShowException(std::runtime_error("No MCI device open"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No MCI device open.");
    EXPECT_EQ(boxes[0].caption, "Gondravi");
    EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONERROR);
}

} // namespace
