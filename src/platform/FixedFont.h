#pragma once
// Our own fixed-pitch bitmap font: printable ASCII in cells of FixedCellWidth
// x FixedCellHeight pixels, drawn by each backend at whole multiples.

namespace platform {

constexpr int FixedCellWidth = 8;
constexpr int FixedCellHeight = 15;

// Whether pixel (x, y) of the character's cell is inked; characters outside
// 32..126 show as '?'.
bool FixedGlyphInked(unsigned char ch, int x, int y);

} // namespace platform
