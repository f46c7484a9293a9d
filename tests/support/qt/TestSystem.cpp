/*
 * Backs the shared test system with Qt: focus and activation are read from QApplication, the
 * drawing cache is Qt's pixmap cache, and a message box is answered from a zero-delay timer. That
 * timer retries until a modal QMessageBox is up, records its text, caption, icon, buttons and
 * default into the caller's SeenMessageBox, then clicks the requested button.
 */
#include "TestSystem.h"

#include "Application.h"
#include "Form.h"
#include "QtWidgets.h"

#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

void ActivateAnotherWindowAndBack(TForm& form)
{
    // A stack-local widget, so it is destroyed on return; activation goes through the event loop,
    // hence the pump before the check.
    QWidget other;
    other.show();
    other.activateWindow();
    Application->ProcessMessages();
    if (QApplication::activeWindow() != &other) {
        throw std::runtime_error("the other window did not come to the front");
    }
    other.hide();
    form.Private().widget->activateWindow();
    Application->ProcessMessages();
}

bool FormHoldsSystemFocus(const TForm& form)
{
    return QApplication::focusWidget() == form.Private().widget;
}

void ForgetDrawingCaches()
{
    QPixmapCache::clear();
}

bool PushButtonFaceShowsTheFocus()
{
    return false;
}

bool RunningUnderWine()
{
    return false;
}

void AnswerNextMessageBox(int button, SeenMessageBox& seen)
{
    // The timer fires inside the modal box's own event loop; until that box is up it reschedules
    // itself.
    QTimer::singleShot(0, [button, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextMessageBox(button, seen);
            return;
        }
        seen = {platform::ToStdString(box->text()), platform::ToStdString(box->windowTitle()),
            box->icon() == QMessageBox::Critical          ? MB_ICONERROR
                : box->icon() == QMessageBox::Information ? MB_ICONINFORMATION
                                                          : 0u,
            {}, 0};
        // Only OK, Yes and No are mapped, and they are recorded in this order whatever the box's
        // layout; the default is matched by pointer.
        const std::pair<int, QMessageBox::StandardButton> standard[]
            = {{IDOK, QMessageBox::Ok}, {IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}};
        QAbstractButton* press = nullptr;
        for (const auto& [id, which] : standard) {
            if (QAbstractButton* shown = box->button(which)) {
                seen.buttons.push_back(id);
                if (box->defaultButton() == shown) {
                    seen.defaultButton = id;
                }
                if (id == button) {
                    press = shown;
                }
            }
        }
        if (press) {
            press->click();
        } else {
            // The box shows no button for that id, so it is closed unanswered and the test sees
            // that.
            box->close();
        }
    });
}
