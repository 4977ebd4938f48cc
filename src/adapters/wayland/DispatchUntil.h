#pragma once

#include <QDeadlineTimer>

#include <algorithm>

#include <poll.h>
#include <wayland-client.h>

namespace tacta::wayland {

// Dispatches a connection's events until `finished` or the deadline; false
// on a broken connection or the deadline. For short connections of our own,
// never Qt's.
template <typename Finished>
bool dispatchUntil(wl_display* display, const QDeadlineTimer& deadline, Finished finished)
{
    while (!finished()) {
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0)
                return false;
        }
        if (finished()) {
            wl_display_cancel_read(display);
            return true;
        }
        wl_display_flush(display);
        pollfd fd{wl_display_get_fd(display), POLLIN, 0};
        const int left = int(std::max<qint64>(0, deadline.remainingTime()));
        if (::poll(&fd, 1, left) <= 0) {
            wl_display_cancel_read(display);
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return false;
    }
    return true;
}

// Waits until the compositor has answered every request sent so far (the
// registry's globals come in answer to one); false at the deadline.
inline bool syncWith(wl_display* display, const QDeadlineTimer& deadline)
{
    bool synced = false;
    wl_callback* sync = wl_display_sync(display);
    static const wl_callback_listener listener{[](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback_add_listener(sync, &listener, &synced);
    const bool answered = dispatchUntil(display, deadline, [&] { return synced; });
    wl_callback_destroy(sync);
    return answered;
}

}  // namespace tacta::wayland
