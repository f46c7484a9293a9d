// The question box as Qt's dialog: its place, its lines, its keyboard, and
// its end when the program terminates. What it shows and answers is shared
// with the other backend (MessageBoxTest.cpp).
#include "MessageBoxResponder.h"
#include "PlatformFixture.h"

#include "Keys.h"
#include "QtWidgets.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

using MessageBoxes = PlatformTest;

// Runs the action once a modal box is up.
void OnNextBox(std::function<void(QMessageBox& box)> action)
{
    QTimer::singleShot(0, [action] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            OnNextBox(action);
            return;
        }
        action(*box);
    });
}

// Ends a box that a failed check left open, so that the test goes on.
void CloseIfStillUp(QMessageBox& box)
{
    if (box.isVisible()) {
        ADD_FAILURE() << "the box is still up";
        box.button(QMessageBox::No)->click();
    }
}

// A dialog of the owner's (a sheet would go without a title bar where the
// toolkit draws the decorations), placed so that the owner's upper half,
// where the game shows its score, stays in sight.
TEST_F(MessageBoxes, TheBoxIsTheOwnersDialogAndLeavesItsUpperHalfInSight)
{
    TForm& form = Show({});
    SetMessageBoxResponder({});
    QWidget* owner = form.Private().widget;
    OnNextBox([owner](QMessageBox& box) {
        EXPECT_EQ(box.windowType(), Qt::Dialog);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Gondravi"));
        // The desktop's font, as its own boxes have, not the window's narrowed captions.
        EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font(),
            QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        ASSERT_NE(box.windowHandle(), nullptr);
        EXPECT_EQ(box.windowHandle()->transientParent(), owner->windowHandle());
        const QRect client(owner->mapToGlobal(QPoint(0, 0)), owner->size());
        const QRect outer = box.frameGeometry();
        EXPECT_GE(outer.top(), client.top() + client.height() / 2);
        EXPECT_LE(std::abs(outer.center().x() - owner->frameGeometry().center().x()), 1);
        EXPECT_TRUE(box.screen()->availableGeometry().contains(outer));
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(MessageBox(&form, "first part !\rMau main lagi ?", "Gondravi", MB_YESNO | MB_ICONERROR), IDYES);
}

// Qt wraps a text wider than half the screen. A line must stay whole while
// the box still fits on the screen; a wider one wraps, and the box shows all
// of it within the screen. (Qt also caps a box at 1000 pixels on a wide
// screen, so a line of 1200 is only asked to show whole.) The suite runs on
// more than one screen: see the CMake file.
TEST_F(MessageBoxes, LinesStayWholeWhileTheBoxFitsTheScreen)
{
    TForm& form = Show({});
    SetMessageBoxResponder({});
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    const QFontMetrics metrics(QApplication::font("QMessageBoxLabel"));
    const auto lineOf = [&metrics](int width) {
        QString line = QStringLiteral("kaktus");
        while (metrics.horizontalAdvance(line) < width) {
            line += QStringLiteral(" kaktus");
        }
        return platform::ToStdString(line);
    };
    enum Expect
    {
        Whole,
        Wrapped,
        Either,
    };
    struct Case
    {
        std::string firstLine;
        Expect expect;
    };
    const Case cases[] = {
        {"kerdo nabrak kaktus, lainkali hati-hati ya !", Whole},
        {"super sekali, selamat anda telah melewati semua kaktus ^_^ !", Whole},
        {lineOf(std::min(screenWidth * 3 / 5, 600)), Whole},
        {lineOf(1200), Either},
        {lineOf(screenWidth * 3 / 2), Wrapped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine.size());
        OnNextBox([&c](QMessageBox& box) {
            const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            const QFontMetrics shown(label->font());
            const int room = label->contentsRect().width();
            const bool whole = shown.horizontalAdvance(platform::ToQString(c.firstLine)) <= room
                && shown.horizontalAdvance(QStringLiteral("Mau main lagi ?")) <= room;
            if (c.expect != Either) {
                EXPECT_EQ(whole, c.expect == Whole);
            }
            EXPECT_LE(box.frameGeometry().width(), box.screen()->availableGeometry().width());
            EXPECT_TRUE(box.rect().contains(label->geometry())) << "the text is cut off";
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "the text is cut off";
            box.button(QMessageBox::Yes)->click();
        });
        EXPECT_EQ(
            MessageBox(&form, c.firstLine + "\rMau main lagi ?", "Gondravi", MB_YESNO | MB_ICONINFORMATION),
            IDYES);
    }
}

// A click on the blocked owner activates it; the box takes the keyboard
// back, so that Return still answers it.
TEST_F(MessageBoxes, ActivatingTheOwnerHandsTheKeyboardBackToTheBox)
{
    TForm& form = Show({});
    SetMessageBoxResponder({});
    QWidget* owner = form.Private().widget;
    bool ownerWasActive = false;
    OnNextBox([owner, &ownerWasActive](QMessageBox& box) {
        owner->activateWindow();
        // Activation travels through the window system's queue; a bounded
        // number of rounds, not a time, lets it settle.
        for (int round = 0; round < 20; ++round) {
            QCoreApplication::processEvents();
            ownerWasActive = ownerWasActive || QGuiApplication::focusWindow() == owner->windowHandle();
            if (ownerWasActive && QGuiApplication::focusWindow() == box.windowHandle()) {
                break;
            }
        }
        EXPECT_EQ(QGuiApplication::focusWindow(), box.windowHandle());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(QGuiApplication::focusObject(), &enter);
        CloseIfStillUp(box);
    });
    EXPECT_EQ(MessageBox(&form, "Mau main lagi ?", "Gondravi", MB_YESNO | MB_ICONERROR), IDYES);
    EXPECT_TRUE(ownerWasActive) << "the owner was never activated: the test shows nothing";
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

} // namespace
