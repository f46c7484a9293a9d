#pragma once
// Opening a web address in the user's browser.

#include <functional>
#include <string>

// Asks the desktop to open the address; failures are silent.
void ShellOpen(const std::string& address);

// Tests take the request instead of a browser. An empty function restores the desktop.
void SetShellOpenHandler(std::function<void(const std::string& address)> handler);
