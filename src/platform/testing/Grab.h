#pragma once
// Tests: what is on the screen, read back as 96-dpi pixels.

#include "Bitmap.h"

#include <cstdint>
#include <vector>

class TControl;
class TForm;

struct TPixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // row by row, top row first
    TRgb At(int x, int y) const;
};

// The form's client area as drawn.
TPixels Grab(const TForm& form);
// What the control shows, its children included.
TPixels Grab(const TControl& control);
