/*
 * Watches other programs' windows from outside through the X server, each watcher on its own
 * connection. MapWatch listens on the root window for maps of its children and hands back the
 * monotonic time at which each map event was read. FrameWatch creates a DAMAGE object on one
 * window and turns wide damage reports into timed ticks for a TickPacing. Both wait on the
 * connection's socket with poll until a deadline, then drain whatever events have arrived.
 * ParkPointer moves the pointer to the screen's bottom right corner.
 */
#include "XWatch.h"

#include "Clock.h"
#include "Stats.h"

#include <xcb/damage.h>

#include <cstdlib>
#include <poll.h>
#include <stdexcept>

MapWatch::MapWatch()
{
    int screenNumber = 0;
    connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        throw std::runtime_error("cannot connect to the X server");
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // xcb_connect fills screenNumber from the display name, so the roots iterator is stepped to
    // that screen's root.
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    root = screens.data->root;
    // Substructure notification on the root reports MapNotify for every top-level window, with the
    // root as the event window.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

MapWatch::~MapWatch()
{
    xcb_disconnect(connection);
}

void MapWatch::Drain()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        std::free(event);
    }
}

std::optional<std::int64_t> MapWatch::NextMap(int timeoutMs)
{
    // Deadline in nanoseconds: 20'000 ms becomes 20'000'000'000 ns past now.
    const std::int64_t deadline = MonotonicNs() + std::int64_t {timeoutMs} * 1'000'000;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::int64_t at = MonotonicNs();
            bool mapped = false;
            // The high bit marks events sent by another client, so it is masked off before
            // comparing the type.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                // Override-redirect windows such as menus and tooltips are not managed, so their
                // maps are skipped.
                mapped = map->event == root && map->override_redirect == 0;
            }
            std::free(event);
            if (mapped) {
                return at;
            }
        }
        if (xcb_connection_has_error(connection) != 0) {
            throw std::runtime_error("lost the X server");
        }
        // Whole milliseconds left; below 1 ms this is 0 and the wait ends with no map.
        const std::int64_t left = (deadline - MonotonicNs()) / 1'000'000;
        if (left <= 0) {
            return std::nullopt;
        }
        pollfd waiting = {xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&waiting, 1, static_cast<int>(left));
    }
}

FrameWatch::FrameWatch(xcb_window_t window)
    : connection(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        throw std::runtime_error("cannot connect to the X server");
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (extension == nullptr || extension->present == 0) {
        xcb_disconnect(connection);
        throw std::runtime_error("the X server has no DAMAGE extension");
    }
    // DAMAGE numbers its events from the server-assigned base; Notify is the first of them.
    notifyEvent = extension->first_event + XCB_DAMAGE_NOTIFY;
    // The version is negotiated before any other DAMAGE request, and the reply is only freed.
    std::free(
        xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    // A checked request, so a bad window fails here as an error rather than as a later event.
    if (xcb_generic_error_t* error = xcb_request_check(connection,
            xcb_damage_create_checked(connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES))) {
        std::free(error);
        xcb_disconnect(connection);
        throw std::runtime_error("cannot watch the window's frames");
    }
    // Creating the watch reports the whole window once; the check was a
    // round trip, so that report has come and goes here.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        std::free(event);
    }
}

FrameWatch::~FrameWatch()
{
    xcb_disconnect(connection);
}

void FrameWatch::Collect(std::int64_t fromNs, std::int64_t untilNs, int intervalMs, TickPacing& pacing)
{
    constexpr int kPlayAreaWidth = 318; // inside its bevel
    // Bit in the notify level meaning further rectangles of the same drawing follow.
    constexpr std::uint8_t kMore = 0x80;
    bool continued = false;
    bool counted = false;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::int64_t at = MonotonicNs();
            if ((event->response_type & 0x7f) == notifyEvent) {
                const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                // The counted mark survives only within one run of "more" rectangles: for three
                // rectangles flagged more, more, none, at most one tick is given, and the next
                // event starts a new run.
                counted = continued && counted;
                // Events before fromNs still update the run state, so a run spanning fromNs is
                // never counted.
                if (!counted && at >= fromNs && notify->area.width >= kPlayAreaWidth) {
                    pacing.Tick(at, intervalMs, 1);
                    counted = true;
                }
                continued = (notify->level & kMore) != 0;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection) != 0) {
            throw std::runtime_error("lost the X server");
        }
        const std::int64_t left = (untilNs - MonotonicNs()) / 1'000'000;
        if (left <= 0) {
            return;
        }
        pollfd waiting = {xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&waiting, 1, static_cast<int>(left));
    }
}

void ParkPointer()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) == 0) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber; ++i) {
            xcb_screen_next(&screens);
        }
        const xcb_screen_t* screen = screens.data;
        xcb_warp_pointer(connection, XCB_NONE, screen->root, 0, 0, 0, 0,
            static_cast<std::int16_t>(screen->width_in_pixels - 1),
            static_cast<std::int16_t>(screen->height_in_pixels - 1));
        // The round trip makes the server carry out the warp before the connection is closed.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    xcb_disconnect(connection);
}
