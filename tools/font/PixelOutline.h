#pragma once
// A glyph's inked pixels as closed outlines of straight edges: the boundary
// of their union, so the squares leave no seams where they meet.

#include "TextArt.h"

#include <vector>

struct OutlinePoint
{
    int x = 0;
    int y = 0; // upwards
    bool operator==(const OutlinePoint&) const = default;
};

using Contour = std::vector<OutlinePoint>; // corners only, closed back to the first

// Points in font units, `unit` a pixel, y = 0 on the baseline (`baseline` rows
// from the top). Ink keeps to the right of travel, so outer edges run
// clockwise and holes counter-clockwise, as the font format wants. Pixels
// that touch only at a corner get separate contours.
std::vector<Contour> TraceOutline(const TextArt& rows, int baseline, int unit);
