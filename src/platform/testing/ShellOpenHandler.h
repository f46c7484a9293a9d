#pragma once
// Tests take the credit bar's address instead of a browser. An empty function
// restores the desktop.

#include "Shell.h"

#include <functional>
#include <string>

void SetShellOpenHandler(std::function<void(const std::string& address)> handler);
