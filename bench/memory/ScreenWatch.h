#pragma once

#include <QString>

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace tacta::bench {

// Watches a private X server from outside, as a window manager would: which
// top-level windows map, when their first frame reaches the screen, and closes
// them with WM_DELETE_WINDOW. `pump` runs while waiting (the bench's own events).
class ScreenWatch {
public:
    ScreenWatch(const QString& display, std::function<void()> pump);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;
    bool ok() const;

    struct Shown {
        xcb_window_t window = 0;
        double mappedMs = 0;   // from the request to the map
        double drawnMs = -1;   // from the request to the first pixels on screen (-1: not seen)
    };

    // Takes a picture of the screen and starts the clock: call right before a request.
    void markRequest();
    // Waits for a window that was not mapped before to map and draw.
    std::optional<Shown> waitForShown(std::chrono::milliseconds timeout);
    // Sends WM_DELETE_WINDOW and waits until the window unmaps.
    bool close(xcb_window_t window, std::chrono::milliseconds timeout);
    // Where a window lies on the screen: x, y, width, height.
    std::optional<std::array<int, 4>> geometry(xcb_window_t window);
    // Top-level windows mapped now.
    const std::set<xcb_window_t>& mapped() const { return m_mapped; }
    // Runs the event loop and reads the server's events for `span`.
    void idle(std::chrono::milliseconds span);

private:
    void readEvents();
    std::vector<std::uint8_t> rowOf(int x, int y, int width);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    int m_width = 0;
    int m_height = 0;
    std::function<void()> m_pump;
    std::set<xcb_window_t> m_mapped;
    std::set<xcb_window_t> m_before;
    std::vector<std::uint8_t> m_screen;  // the picture taken at the request, 4 bytes a pixel
    std::chrono::steady_clock::time_point m_requested;
    xcb_atom_t m_protocols = 0;
    xcb_atom_t m_delete = 0;
};

}  // namespace tacta::bench
