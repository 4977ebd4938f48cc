/*
 * Asks the window manager for the frame sizes of a window and waits for the answer by polling. The
 * request goes out as a client message to the root window, and the answer appears as a property on
 * the window itself. The calling thread blocks during the wait.
 */
#include "adapters/x11/X11FrameExtents.h"

#include "adapters/x11/X11Properties.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cstdlib>
#include <cstring>

namespace tacta {

namespace {

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_query_tree_reply_t* reply = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const xcb_window_t root = reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return root;
}

bool supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature)
{
    return x11Atoms(connection, root, x11Atom(connection, "_NET_SUPPORTED")).contains(feature);
}

// Accepts only a complete value of four 32-bit numbers (16 bytes), so an absent or short property
// reads as no answer yet.
std::optional<QMargins> readExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    const QByteArray raw = x11Property(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    if (raw.size() != 4 * qsizetype(sizeof(uint32_t)))
        return std::nullopt;
    uint32_t sides[4];  // left, right, top, bottom
    std::memcpy(sides, raw.constData(), sizeof sides);
    // QMargins takes left, top, right, bottom, so the middle two are swapped: 1, 2, 30, 4 becomes
    // QMargins(1, 30, 2, 4).
    return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
}

}  // namespace

std::optional<QMargins> x11RequestFrameExtents(xcb_connection_t* connection, xcb_window_t window,
                                               std::chrono::milliseconds wait)
{
    const xcb_atom_t request = x11Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = x11Atom(connection, "_NET_FRAME_EXTENTS");
    const xcb_window_t root = rootOf(connection, window);
    // Without the window manager's support nobody would answer, and the caller would block for the
    // full wait.
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || root == XCB_WINDOW_NONE
        || !supports(connection, root, request))
        return std::nullopt;
    // An already set property is taken as the answer, with no request sent.
    if (std::optional<QMargins> known = readExtents(connection, window, extents))
        return known;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    // Window managers select these substructure events on the root window, which is how the
    // message reaches them.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // Qt's own thread reads this connection's events, so the answer is
    // watched for by reading the property until it is set.
    const QDeadlineTimer deadline(wait);
    // The property is read before the deadline is tested, so even a zero wait gets one read after
    // the request. Each pass is a round trip plus a 2 ms sleep, so the call may last slightly
    // longer than the wait.
    for (;;) {
        if (std::optional<QMargins> answer = readExtents(connection, window, extents))
            return answer;
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(2);
    }
}

}  // namespace tacta
