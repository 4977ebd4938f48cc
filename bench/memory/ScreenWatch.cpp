/*
 * Follows the top-level windows of an X server over a connection of its own and times how soon a
 * new one maps and changes the screen. Map, unmap and destroy events on the root window keep
 * m_mapped current, but only while readEvents runs, which the waiting loops do between calls of
 * the pump. markRequest must come before waitForShown: it stores the set of mapped windows, the
 * picture and the start time that the wait compares against. Check ok() after construction, before
 * any other call.
 */
#include "ScreenWatch.h"

#include <cstdlib>
#include <cstring>
#include <thread>

namespace tacta::bench {

namespace {

// The 0 asks the server to create the atom if it doesn't exist yet. Waits for the server's answer;
// a failed request gives 0, which is no atom.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

ScreenWatch::ScreenWatch(const QString& display, std::function<void()> pump) : m_pump(std::move(pump))
{
    // xcb_connect returns an object even when it fails, so the error is asked for separately and
    // the destructor still has to disconnect. Returning early leaves m_root at 0.
    m_connection = xcb_connect(display.toUtf8().constData(), nullptr);
    if (xcb_connection_has_error(m_connection))
        return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_root = screen->root;
    m_width = screen->width_in_pixels;
    m_height = screen->height_in_pixels;
    // On the root window this mask reports its direct children, the top-level windows. Windows
    // mapped before this point send no map event and so stay out of m_mapped.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    m_protocols = internAtom(m_connection, "WM_PROTOCOLS");
    m_delete = internAtom(m_connection, "WM_DELETE_WINDOW");
    xcb_flush(m_connection);
}

ScreenWatch::~ScreenWatch()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool ScreenWatch::ok() const
{
    return m_connection && !xcb_connection_has_error(m_connection) && m_root;
}

void ScreenWatch::readEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit marks events that a client sent with SendEvent; masking it off lets them
        // match the same cases.
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (map->event == m_root)
                m_mapped.insert(map->window);
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            auto* unmap = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
            if (unmap->event == m_root)
                m_mapped.erase(unmap->window);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            m_mapped.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            break;
        default:
            break;
        }
        // xcb hands over each event as allocated memory that the caller must free.
        std::free(event);
    }
}

// The span is a minimum, as the last pass may run past its end. A span of zero neither pumps nor
// reads events.
void ScreenWatch::idle(std::chrono::milliseconds span)
{
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        m_pump();
        readEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Fetches a strip one pixel high from the root window, so it sees what is really on screen,
// whichever window drew it. Each call waits for the server. A refused request, such as an area
// outside the screen, gives an empty vector.
std::vector<std::uint8_t> ScreenWatch::rowOf(int x, int y, int width)
{
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, std::int16_t(x), std::int16_t(y),
                      std::uint16_t(width), 1, ~0u),
        nullptr);
    std::vector<std::uint8_t> pixels;
    if (reply) {
        const std::uint8_t* data = xcb_get_image_data(reply);
        pixels.assign(data, data + xcb_get_image_data_length(reply));
        std::free(reply);
    }
    return pixels;
}

void ScreenWatch::markRequest()
{
    // Events still queued must go in first; otherwise a window that mapped earlier would be
    // missing from m_before and pass for a new one.
    readEvents();
    m_before = m_mapped;
    m_screen.clear();
    for (int y = 0; y < m_height; ++y) {
        const auto row = rowOf(0, y, m_width);
        m_screen.insert(m_screen.end(), row.begin(), row.end());
    }
    // The clock starts after the picture is taken, as reading it costs one round trip per screen
    // row, which must not count towards the window's time.
    m_requested = std::chrono::steady_clock::now();
}

std::optional<ScreenWatch::Shown> ScreenWatch::waitForShown(std::chrono::milliseconds timeout)
{
    Shown shown;
    int x = 0, y = 0, width = 0, height = 0;
    // The timeout counts from markRequest, not from this call, so time spent on sending the
    // request uses it up.
    const auto deadline = m_requested + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        m_pump();
        readEvents();
        // The first new window found is kept for the rest of the wait, and its geometry is read
        // only once. If that read fails, width stays 0 and the result keeps drawnMs at -1.
        if (!shown.window) {
            for (xcb_window_t window : m_mapped) {
                if (!m_before.count(window)) {
                    shown.window = window;
                    shown.mappedMs = msSince(m_requested);
                    break;
                }
            }
            if (shown.window) {
                xcb_get_geometry_reply_t* geometry =
                    xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, shown.window), nullptr);
                if (geometry) {
                    // Keeps the compared area on the screen: a window at x 900, 500 wide, on a
                    // screen of 1280 is compared over 380 pixels.
                    x = std::max(0, int(geometry->x));
                    y = std::max(0, int(geometry->y));
                    width = std::min(int(geometry->width), m_width - x);
                    height = std::min(int(geometry->height), m_height - y);
                    std::free(geometry);
                }
            }
        }
        if (shown.window && width > 0 && height > 0) {
            // Drawn once the middle rows differ from the picture taken before.
            const std::size_t stride = std::size_t(m_width) * 4;
            for (int row : {y + height / 3, y + height / 2, y + 2 * height / 3}) {
                const auto now = rowOf(x, row, width);
                // The size check skips failed reads and pixels of another size, which would not
                // line up with the stored picture.
                if (now.size() == std::size_t(width) * 4
                    && std::memcmp(now.data(), m_screen.data() + stride * std::size_t(row) + std::size_t(x) * 4,
                                   now.size())
                           != 0) {
                    shown.drawnMs = msSince(m_requested);
                    return shown;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A window that mapped but never changed the sampled rows is still returned; no value means
    // that nothing new mapped.
    if (shown.window)
        return shown;
    return std::nullopt;
}

std::optional<std::array<int, 4>> ScreenWatch::geometry(xcb_window_t window)
{
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    if (!reply)
        return std::nullopt;
    const std::array<int, 4> place{reply->x, reply->y, reply->width, reply->height};
    std::free(reply);
    return place;
}

// The message only asks: the program decides whether to close, so success is judged by the window
// leaving m_mapped. A window that isn't mapped at all gives true on the first pass.
bool ScreenWatch::close(xcb_window_t window, std::chrono::milliseconds timeout)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_protocols;
    message.data.data32[0] = m_delete;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        m_pump();
        readEvents();
        if (!m_mapped.count(window))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

}  // namespace tacta::bench
