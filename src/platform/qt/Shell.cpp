#include "Shell.h"

#include "QtWidgets.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

std::function<void(const std::string&)>& Handler()
{
    static std::function<void(const std::string&)> handler;
    return handler;
}

} // namespace

void ShellOpen(const std::string& address)
{
    if (Handler()) {
        Handler()(address);
        return;
    }
    // The desktop reports failures only by its result, which nobody needs.
    QDesktopServices::openUrl(QUrl(platform::ToQString(address)));
}

void SetShellOpenHandler(std::function<void(const std::string& address)> handler)
{
    Handler() = std::move(handler);
}
