#include "TestSystem.h"

#include "Application.h"
#include "Form.h"
#include "QtWidgets.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <stdexcept>

std::filesystem::path MakeTemporaryDirectory(const std::string& stem)
{
    std::string pattern = "/tmp/" + stem + ".XXXXXX";
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make " + pattern);
    }
    return pattern;
}

void UseTemporaryDirectory(const std::string& path)
{
    if (path.empty()) {
        unsetenv("TMPDIR");
    } else {
        setenv("TMPDIR", path.c_str(), 1);
    }
}

void ActivateAnotherWindowAndBack(TForm& form)
{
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

bool RunningUnderWine()
{
    return false;
}
