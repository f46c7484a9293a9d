#pragma once
// Opening a web address in the user's browser.

#include <functional>
#include <string>

// Asks the desktop to open the address; failures are silent.
void ShellOpen(const std::string& address);

namespace platform {
// While a stand-in is set, it takes the request instead of a browser; an
// empty function restores the desktop. Tests set it (testing/ShellOpenHandler.h).
void SetShellOpenStandIn(std::function<void(const std::string& address)> standIn);
} // namespace platform
