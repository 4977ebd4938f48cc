#pragma once

#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tacta::test {

// A client of a private X server that makes windows and sets the root
// properties a window manager would (active window, client list).
class XClient {
public:
    explicit XClient(const QString& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    bool ok() const;

    // `wmClass` holds instance and class, each ended by '\0'.
    xcb_window_t window(const QByteArray& wmClass, const QByteArray& gtkId = {}, std::optional<uint32_t> pid = {});
    // Marks the window as a dock, desktop, ... (_NET_WM_WINDOW_TYPE_<type>).
    void setType(xcb_window_t window, const QByteArray& type);
    // Makes the window a dialog of `parent` (WM_TRANSIENT_FOR).
    void setTransientFor(xcb_window_t window, xcb_window_t parent);
    // Sets _NET_WM_STATE_SKIP_TASKBAR on the window.
    void skipTaskbar(xcb_window_t window);
    void activate(xcb_window_t window);
    // Shows the window, for a window manager to manage and focus.
    void map(xcb_window_t window);
    void setClientList(const std::vector<xcb_window_t>& windows);
    // As a window manager's close button: WM_DELETE_WINDOW to a client's window.
    void close(xcb_window_t window);
    // The window owning the selection (a tray's _NET_SYSTEM_TRAY_S0); 0 when none does.
    xcb_window_t selectionOwner(const char* selection);
    // Whether another client holds the pointer (a menu open on the screen):
    // a grab of the root window is refused then; one that succeeds is let go at once.
    bool pointerHeldByAnother();

private:
    xcb_atom_t atom(const char* name);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
};

}  // namespace tacta::test
