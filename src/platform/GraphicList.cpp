/*
 * Takes a graphic control out of a container's paint list, keeping the others in their stored
 * order.
 */
#include "GraphicList.h"

#include <algorithm>

namespace platform {

void GraphicList::Remove(const ControlCore* graphic)
{
    // Erases every entry equal to graphic, so one added twice is gone entirely; a pointer not in
    // the list changes nothing.
    std::erase(graphics, graphic);
}

} // namespace platform
