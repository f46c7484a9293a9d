#include "Shell.h"

#include "QtWidgets.h"

#include <QDesktopServices>
#include <QUrl>

void platform::DesktopOpen(const std::string& address)
{
    // The desktop reports failures only by its result, which nobody needs.
    QDesktopServices::openUrl(QUrl(ToQString(address)));
}
