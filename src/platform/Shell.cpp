#include "Shell.h"

#include "Backend.h"

namespace {

std::function<void(const std::string&)>& Handler()
{
    // Function-local, so it exists before its first use.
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
    platform::DesktopOpen(address);
}

void platform::SetShellOpenStandIn(std::function<void(const std::string& address)> standIn)
{
    Handler() = std::move(standIn);
}
