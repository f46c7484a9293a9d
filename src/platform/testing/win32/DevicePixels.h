#pragma once
// Tests of the Windows backend: a window's client area in device pixels, as
// it prints itself (erase first for controls whose background the erase
// draws), its children included. Grab gives the same read as 96-dpi pixels.

#include "Grab.h"
#include "Win32.h"

namespace platform {
TPixels PrintDevicePixels(HWND window, bool erase = false);
}
