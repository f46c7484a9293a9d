#include "GraphicList.h"

#include <algorithm>

namespace platform {

void GraphicList::Remove(const ControlCore* graphic)
{
    std::erase(graphics, graphic);
}

bool GraphicList::Moved(const TRect& from, const TRect& to)
{
    const TRect both = from.United(to);
    if (moved.Contains(both)) {
        return false;
    }
    moved = moved.United(both);
    return true;
}

} // namespace platform
