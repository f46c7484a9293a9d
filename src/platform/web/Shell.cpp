#include "Shell.h"
#include "Page.h"

void platform::DesktopOpen(const std::string& address)
{
    // Run from the click's handler: the browser lets a page open a tab only
    // then. The new page gets no hold on this one.
    page_open(address.c_str());
}
