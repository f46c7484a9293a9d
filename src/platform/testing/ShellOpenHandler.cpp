/*
 * Forwards the handler to the platform layer's shell-open hook.
 */
#include "ShellOpenHandler.h"

void SetShellOpenHandler(std::function<void(const std::string& address)> handler)
{
    platform::SetShellOpenStandIn(std::move(handler));
}
