#pragma once
// Tests of the Qt backend: a grabbed image as 96-dpi pixels.

#include "Grab.h"

class QImage;

namespace platform {
TPixels ToPixels(const QImage& image);
}
