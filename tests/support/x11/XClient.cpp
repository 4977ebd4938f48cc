/*
 * Wraps one xcb connection with which a test plays both an application, making windows and their
 * properties, and parts of a window manager, writing root properties. Setters queue requests and
 * flush them without waiting, so they report no X errors; methods that need an answer, atom()
 * among them, block for a reply. Check ok() after construction, since the other methods rely on a
 * working connection and a known root window.
 */
#include "XClient.h"

#include <cstdlib>
#include <cstring>

namespace tacta::test {

XClient::XClient(const QString& display)
{
    m_connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    // xcb_connect() returns an object even when it fails, which is why the destructor disconnects
    // unconditionally. The root is then left at 0; otherwise it is that of the first screen.
    if (!xcb_connection_has_error(m_connection))
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

XClient::~XClient()
{
    xcb_disconnect(m_connection);
}

bool XClient::ok() const
{
    return !xcb_connection_has_error(m_connection);
}

xcb_window_t XClient::window(const QByteArray& wmClass, const QByteArray& gtkId, std::optional<uint32_t> pid)
{
    // The id is picked on the client side, so the properties below can be queued without waiting
    // for the window to be made. The window stays unmapped until map().
    const xcb_window_t id = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, id, m_root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    // Format 8 counts bytes, and the size includes the embedded NULs: instance "a" and class "A"
    // make "a\0A\0", 4 bytes.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        wmClass.size(), wmClass.constData());
    if (!gtkId.isEmpty())
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, atom("_GTK_APPLICATION_ID"),
                            atom("UTF8_STRING"), 8, gtkId.size(), gtkId.constData());
    if (pid)
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                            &*pid);
    xcb_flush(m_connection);
    return id;
}

void XClient::setType(xcb_window_t window, const QByteArray& type)
{
    const xcb_atom_t value = atom(("_NET_WM_WINDOW_TYPE_" + type).constData());
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                        1, &value);
    xcb_flush(m_connection);
}

void XClient::setTransientFor(xcb_window_t window, xcb_window_t parent)
{
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &parent);
    xcb_flush(m_connection);
}

void XClient::skipTaskbar(xcb_window_t window)
{
    // Replace mode makes this the window's whole state list, dropping any other state set before.
    const xcb_atom_t value = atom("_NET_WM_STATE_SKIP_TASKBAR");
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1,
                        &value);
    xcb_flush(m_connection);
}

// Writes the root property directly and does not ask a window manager to act, so no focus moves by
// this call.
void XClient::activate(xcb_window_t window)
{
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32,
                        1, &window);
    xcb_flush(m_connection);
}

void XClient::map(xcb_window_t window)
{
    // WM_HINTS: takes input, starts normal; a window manager gives such a window the focus.
    const uint32_t hints[9] = {1 | 2, 1, 1, 0, 0, 0, 0, 0, 0};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                        hints);
    xcb_map_window(m_connection, window);
    xcb_flush(m_connection);
}

void XClient::setClientList(const std::vector<xcb_window_t>& windows)
{
    // Format 32 counts windows, not bytes. An empty vector leaves the property present but empty.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32,
                        uint32_t(windows.size()), windows.data());
    // A round trip, so a reader that starts next sees the list.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

// Passing 0 for only_if_exists makes the server create a name it does not know, so XCB_ATOM_NONE
// is returned only when no reply came. Each call costs a round trip, as nothing is cached.
xcb_atom_t XClient::atom(const char* name)
{
    auto* reply = xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, strlen(name), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

void XClient::close(xcb_window_t window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events that client selected.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(m_connection);
}

xcb_window_t XClient::selectionOwner(const char* selection)
{
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, atom(selection)), nullptr);
    const xcb_window_t owner = reply ? reply->owner : XCB_NONE;
    std::free(reply);
    return owner;
}

bool XClient::pointerHeldByAnother()
{
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        m_connection,
        xcb_grab_pointer(m_connection, 0, m_root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                         XCB_CURRENT_TIME),
        nullptr);
    // Only this status counts as held; a missing reply or another refusal gives false.
    const bool held = reply && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
    if (reply && reply->status == XCB_GRAB_STATUS_SUCCESS) {
        xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
        // Without the flush the release could stay in the buffer, and this client would keep the
        // pointer from the programs under test.
        xcb_flush(m_connection);
    }
    std::free(reply);
    return held;
}

}  // namespace tacta::test
