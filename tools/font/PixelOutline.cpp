/*
 * Turns the inked pixels of a glyph's art into closed contours for the font writer. TraceOutline
 * first emits a directed unit edge for each pixel side that borders no ink, oriented so the ink
 * lies to the right of travel. It then indexes the edges by start point and walks each unused edge
 * round its loop, marking edges used so every edge joins exactly one contour. Each loop is reduced
 * to its corners and then scaled to font units.
 */
#include "PixelOutline.h"

#include <array>
#include <cstddef>
#include <map>
#include <utility>

namespace {

struct Edge
{
    OutlinePoint from;
    OutlinePoint to;
    bool used = false;
};

OutlinePoint Direction(const OutlinePoint& from, const OutlinePoint& to)
{
    // The sign of each coordinate difference, so any step along an axis comes out as a unit
    // direction, e.g. (3,5) to (4,5) gives (1,0).
    return {(to.x > from.x) - (to.x < from.x), (to.y > from.y) - (to.y < from.y)};
}

// Drops the points where the outline runs straight on.
Contour Corners(const Contour& points)
{
    Contour corners;
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const OutlinePoint& before = points[(i + count - 1) % count];
        const OutlinePoint& here = points[i];
        const OutlinePoint& after = points[(i + 1) % count];
        // A point stays only where the step into it and the step out of it differ: between (0,1)
        // and (2,1), the point (1,1) has (1,0) on both sides and is dropped.
        if (!(Direction(before, here) == Direction(here, after))) {
            corners.push_back(here);
        }
    }
    return corners;
}

} // namespace

std::vector<Contour> TraceOutline(const TextArt& rows, int baseline, int unit)
{
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(rows.front().size());
    const auto ink = [&](int x, int row) {
        return x >= 0 && x < width && row >= 0 && row < height
            && rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] == '#';
    };

    // Every pixel side between ink and no ink, in pixel steps, y upwards.
    std::vector<Edge> edges;
    for (int row = 0; row < height; ++row) {
        // Rows count down from the top while y counts up. With baseline 12, row 0 spans y 12 down
        // to 11, and rows below the baseline get negative y.
        const int top = baseline - row;
        const int bottom = top - 1;
        for (int x = 0; x < width; ++x) {
            if (!ink(x, row)) {
                continue;
            }
            if (!ink(x, row - 1)) {
                edges.push_back({{x, top}, {x + 1, top}});
            }
            if (!ink(x + 1, row)) {
                edges.push_back({{x + 1, top}, {x + 1, bottom}});
            }
            if (!ink(x, row + 1)) {
                edges.push_back({{x + 1, bottom}, {x, bottom}});
            }
            if (!ink(x - 1, row)) {
                edges.push_back({{x, bottom}, {x, top}});
            }
        }
    }
    // A multimap, since two diagonally touching pixels leave two edges starting at one shared
    // point.
    std::multimap<std::pair<int, int>, std::size_t> leaving;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        leaving.emplace(std::make_pair(edges[i].from.x, edges[i].from.y), i);
    }

    // Where two edges leave one point (pixels meeting at a corner), the right
    // turn keeps to the pixel the outline came along, so each incoming edge
    // has exactly one successor.
    const auto next = [&](const Edge& edge) {
        const OutlinePoint heading = Direction(edge.from, edge.to);
        // With y upwards, turning heading (1,0) to the right gives (0,-1).
        const std::array<OutlinePoint, 3> preferred = {{
            {heading.y, -heading.x}, // right
            heading, // straight on
            {-heading.y, heading.x}, // left
        }};
        const auto [first, last] = leaving.equal_range({edge.to.x, edge.to.y});
        for (const OutlinePoint& want : preferred) {
            for (auto it = first; it != last; ++it) {
                const Edge& candidate = edges[it->second];
                if (Direction(candidate.from, candidate.to) == want) {
                    return it->second;
                }
            }
        }
        return edges.size(); // cannot happen: every point has as many edges leaving as arriving
    };

    std::vector<Contour> contours;
    for (std::size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used) {
            continue;
        }
        Contour points;
        // The walk ends on reaching an edge already marked used, which is the start edge once the
        // loop closes.
        for (std::size_t at = start; at < edges.size() && !edges[at].used; at = next(edges[at])) {
            edges[at].used = true;
            points.push_back(edges[at].from);
        }
        Contour corners = Corners(points);
        for (OutlinePoint& point : corners) {
            // Scaling comes after corner removal, so the straight-run test works on whole pixel
            // steps; with unit 128, pixel corner (3,5) becomes (384,640).
            point.x *= unit;
            point.y *= unit;
        }
        contours.push_back(std::move(corners));
    }
    return contours;
}
