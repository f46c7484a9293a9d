/*
 * Draws the Retry glyph as geometry instead of pixels: two arcs of one circle, each ending in a
 * triangular head. RetryArrows places each head at its arc's end. RetryGlyphInked turns a point
 * into a distance and an angle, with y counting up, and tests it against each arc's band and each
 * head.
 */
#include "RetryGlyph.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr int ArcDegrees = 125;
// Each arc sweeps 125 degrees, so the arcs run 20–145 and 200–325, with two 55-degree gaps between
// them.
constexpr int ArcStarts[] = {20, 200};

double Cross(TGlyphPoint o, TGlyphPoint a, TGlyphPoint b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(TGlyphPoint p, const std::array<TGlyphPoint, 3>& t)
{
    const double d1 = Cross(t[0], t[1], p);
    const double d2 = Cross(t[1], t[2], p);
    const double d3 = Cross(t[2], t[0], p);
    // The point is inside unless the three signs disagree, so either winding works and points on
    // an edge count as inside.
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

} // namespace

std::array<TRetryArrow, 2> RetryArrows()
{
    std::array<TRetryArrow, 2> arrows;
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        const int start = ArcStarts[i];
        // For the first arrow, the end is at 20 + 125 = 145 degrees, in radians.
        const double end = (start + ArcDegrees) * std::numbers::pi / 180.0;
        const TGlyphPoint tip {RetryGlyphCentre + RetryGlyphRadius * std::cos(end),
            RetryGlyphCentre - RetryGlyphRadius * std::sin(end)};
        const TGlyphPoint along {-std::sin(end), -std::cos(end)}; // counter-clockwise on screen
        const TGlyphPoint outward {std::cos(end), -std::sin(end)};
        arrows[i].startDegrees = start;
        arrows[i].sweepDegrees = ArcDegrees;
        // The first corner lies 3.5 ahead along the arc. The other two lie 3.2 to either side of
        // the circle, set 0.6 back from the tip.
        arrows[i].head = {
            TGlyphPoint {tip.x + along.x * 3.5, tip.y + along.y * 3.5},
            TGlyphPoint {tip.x + outward.x * 3.2 - along.x * 0.6, tip.y + outward.y * 3.2 - along.y * 0.6},
            TGlyphPoint {tip.x - outward.x * 3.2 - along.x * 0.6, tip.y - outward.y * 3.2 - along.y * 0.6},
        };
    }
    return arrows;
}

bool RetryGlyphInked(TGlyphPoint p)
{
    const double dx = p.x - RetryGlyphCentre;
    const double dy = RetryGlyphCentre - p.y; // angles count counter-clockwise, y up
    const double distance = std::hypot(dx, dy);
    // atan2 gives −180..180; negative angles are folded into 0..360.
    double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    if (angle < 0) {
        angle += 360.0;
    }
    // Built once, on the first call.
    static const std::array<TRetryArrow, 2> arrows = RetryArrows();
    for (const TRetryArrow& arrow : arrows) {
        // Measured from the arc's start with wraparound: angle 10 against start 200 gives 170,
        // past the 125 sweep.
        double from = angle - arrow.startDegrees;
        if (from < 0) {
            from += 360.0;
        }
        if (from <= arrow.sweepDegrees && std::abs(distance - RetryGlyphRadius) <= RetryGlyphPen / 2) {
            return true;
        }
        if (InTriangle(p, arrow.head)) {
            return true;
        }
    }
    return false;
}

} // namespace platform
