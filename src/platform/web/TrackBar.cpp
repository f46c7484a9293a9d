// A track bar as an <input type="range"> with ticks on both sides. Page.js
// steps it as the desktop's bar does (Up and Page Up towards the minimum)
// and queues every scroll, also one that leaves the position as it was.
#include "Page.h"

using namespace platform;

namespace {

struct TrackBarImpl final : TControl::Impl
{
    TrackBarImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc, ElementKind::TrackBar)
    {
        const int ticks = desc.tickMarks == TTickMarks::Both ? 3
            : desc.tickMarks == TTickMarks::TopLeft          ? 1
                                                             : 2;
        page_range(element, desc.minimum, desc.maximum, desc.value, ticks);
    }

    int Position() const override { return page_position(element); }

    void SetPosition(int position) override
    {
        if (position != Position()) {
            page_set_position(element, position);
            Changed();
        }
    }

    void Event(EventKind kind, int, int) override
    {
        if (kind == EventKind::Change) {
            Changed();
        }
    }
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateTrackBar(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<TrackBarImpl>(form, desc);
}
