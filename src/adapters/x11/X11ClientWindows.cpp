/*
 * Takes a one-time snapshot of the windows the X11 window manager lists in _NET_CLIENT_LIST. It
 * interns the atoms first, then reads each window's identifying properties, process id, type and
 * states over a connection closed before returning. Nullopt means no connection could be made,
 * while an empty list means that no windows were read.
 */
#include "platform/RunningApps.h"

#include "adapters/x11/X11Properties.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace tacta {

namespace {

class XReader {
public:
    explicit XReader(xcb_connection_t* c) : m_c(c) {}

    xcb_atom_t atom(const char* name) { return x11Atom(m_c, name); }
    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        return x11Property(m_c, window, name, type);
    }

    // Reinterprets the raw bytes as 32-bit words, so 8 bytes give two words; a missing property
    // gives an empty vector.
    std::vector<uint32_t> words(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        const QByteArray bytes = property(window, name, type);
        std::vector<uint32_t> out(size_t(bytes.size()) / 4);
        if (!out.empty())
            memcpy(out.data(), bytes.constData(), out.size() * 4);
        return out;
    }

private:
    xcb_connection_t* m_c;
};

}  // namespace

std::optional<QList<ClientWindow>> x11ClientWindows(const QString& display)
{
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t* c = xcb_connect(name.isEmpty() ? nullptr : name.constData(), nullptr);
    // xcb_connect returns an object even on failure, and that object has to be released with
    // xcb_disconnect too.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return std::nullopt;
    }
    XReader x(c);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t utf8 = x.atom("UTF8_STRING");
    const xcb_atom_t gtkId = x.atom("_GTK_APPLICATION_ID");
    const xcb_atom_t pidAtom = x.atom("_NET_WM_PID");
    const xcb_atom_t typeAtom = x.atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t normal = x.atom("_NET_WM_WINDOW_TYPE_NORMAL");
    const xcb_atom_t dialog = x.atom("_NET_WM_WINDOW_TYPE_DIALOG");
    const xcb_atom_t stateAtom = x.atom("_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = x.atom("_NET_WM_STATE_SKIP_TASKBAR");

    QList<ClientWindow> windows;
    for (uint32_t window : x.words(root, x.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        ClientWindow w;
        w.app.gtkApplicationId = QString::fromUtf8(x.property(window, gtkId, utf8));
        // WM_CLASS holds two null-terminated strings, instance then class: "xterm\0XTerm\0" splits
        // into "xterm", "XTerm" and an empty rest. value() yields an empty array where a part is
        // missing.
        const QList<QByteArray> wmClass = x.property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0');
        w.app.wmInstance = QString::fromLocal8Bit(wmClass.value(0));
        w.app.wmClass = QString::fromLocal8Bit(wmClass.value(1));
        const auto pid = x.words(window, pidAtom, XCB_ATOM_CARDINAL);
        if (!pid.empty())
            w.pid = pid.front();
        // No type counts as normal; docks, desktops, panels and the like are not applications.
        const auto types = x.words(window, typeAtom, XCB_ATOM_ATOM);
        // Only the first listed type decides, since windows list their types in order of
        // preference.
        const bool ordinaryType = types.empty() || types.front() == normal || types.front() == dialog;
        const auto states = x.words(window, stateAtom, XCB_ATOM_ATOM);
        // A window that asks to be left out of the taskbar is still returned, but not marked
        // ordinary.
        w.ordinary = ordinaryType && std::find(states.begin(), states.end(), skipTaskbar) == states.end();
        windows << w;
    }
    xcb_disconnect(c);
    return windows;
}

}  // namespace tacta
