#pragma once
// Private to the platform layer: the graphic controls (pictures, labels) a
// container draws on itself, in stored order, and the area where they moved
// since its last paint. The backends keep one in each container and paint
// the list in order; a move is repainted as one rectangle around all that
// moved, which the toolkit can paint and show in one go.

#include "Backend.h"

#include <vector>

namespace platform {

class GraphicList
{
public:
    void Add(ControlCore* graphic) { graphics.push_back(graphic); }
    void Remove(const ControlCore* graphic);
    const std::vector<ControlCore*>& Items() const { return graphics; }

    // A graphic moved from one place to another: true, with the area to
    // repaint, unless the area that waits to be painted holds both already
    // (asking the toolkit again would cost its region arithmetic for nothing).
    bool Moved(const TRect& from, const TRect& to)
    {
        const TRect both = from.United(to);
        if (moved.Contains(both)) {
            return false;
        }
        moved = moved.United(both);
        return true;
    }
    const TRect& MovedArea() const { return moved; }
    // The container paints now: what moved is being drawn.
    void Painting() const { moved = {}; }

private:
    std::vector<ControlCore*> graphics;
    mutable TRect moved; // since the last paint
};

} // namespace platform
