#pragma once
// The Retry button's glyph, computed rather than drawn from a picture: two
// green arrows chasing each other round a circle. Each backend draws these
// shapes with its own edge smoothing.

#include <array>

namespace platform {

constexpr int RetryGlyphSize = 18; // square, in layout pixels
constexpr double RetryGlyphCentre = RetryGlyphSize / 2.0;
constexpr double RetryGlyphRadius = 5.5;
constexpr double RetryGlyphPen = 2.2; // the arcs' width
constexpr int RetryGlyphRed = 0;
constexpr int RetryGlyphGreen = 140;
constexpr int RetryGlyphBlue = 0;

struct TGlyphPoint
{
    double x = 0;
    double y = 0;
};

// An arc of the circle (degrees counter-clockwise from three o'clock, y up)
// ending in a head: a triangle whose first corner points along the arc.
struct TRetryArrow
{
    int startDegrees = 0;
    int sweepDegrees = 0;
    std::array<TGlyphPoint, 3> head;
};

std::array<TRetryArrow, 2> RetryArrows();

// Whether a point of the glyph, in layout pixels from its top left, is inked.
bool RetryGlyphInked(TGlyphPoint p);

} // namespace platform
