/*
 * Runs event handlers so that an escaping std::exception reaches the application's error box, and
 * ends error texts with a full stop.
 */
#include "Application.h"

void DispatchEvent(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        if (Application) {
            Application->ShowException(error);
        }
    }
}

std::string ErrorBoxText(const std::string& message)
{
    if (message.empty() || message.back() == '.') {
        return message;
    }
    return message + '.';
}
