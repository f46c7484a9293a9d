/*
 * Forwards the responder to the platform layer's message-box hook.
 */
#include "MessageBoxResponder.h"

void SetMessageBoxResponder(std::function<int(const TMessageBoxCall& call)> responder)
{
    platform::SetMessageBoxStandIn(std::move(responder));
}
