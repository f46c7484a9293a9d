#pragma once
// Where a picture control draws its picture, the same under every compiler.

namespace platform {

struct TFit
{
    int width = 0;
    int height = 0;
};

// The drawn size of a picture of w x h in a control of cw x ch. Stretch with
// Proportional keeps the ratio: the scaled side is the other side times the
// ratio (a double), taken exactly and truncated, so 44 * (41 / 44) lands a
// hair below 41 and the runner is drawn one column narrower.
TFit FitPicture(int w, int h, int cw, int ch, bool stretch, bool proportional);

// side * factor, exactly, truncated towards zero; 0 for a negative side or
// factor, INT_MAX past the range.
int ScaleExactly(int side, double factor);

} // namespace platform
