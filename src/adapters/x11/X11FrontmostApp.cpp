/*
 * Follows which application owns the active window on an X11 display. A connection of its own
 * watches _NET_ACTIVE_WINDOW on the root window; a socket notifier wakes readEvents, which reads
 * the property again, resolves the window to an application id and emits activated. current()
 * hands out the cached id without asking the server. Where no X11 display can be followed,
 * makeFrontmostApp returns an object that reports no application.
 */
#include "platform/FrontmostApp.h"

#include "adapters/x11/X11Properties.h"

#include "platform/Log.h"
#include "platform/OpenedDisplay.h"
#include "platform/OwnWindow.h"
#include "tacta/Config.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>

namespace tacta {

namespace {

class NoFrontmostApp final : public FrontmostApp {
public:
    using FrontmostApp::FrontmostApp;
    std::optional<QString> current() const override { return std::nullopt; }
};

// Takes ownership of the connection and closes it in the destructor. The constructor expects one
// already checked for errors, since it reads the setup data at once.
class X11FrontmostApp final : public FrontmostApp {
public:
    X11FrontmostApp(xcb_connection_t* connection, QString ownId, QObject* parent)
        : FrontmostApp(parent)
        , m_connection(connection)
        , m_ownId(std::move(ownId))
        , m_desktop(DesktopIds::installed())
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_activeWindow = atom("_NET_ACTIVE_WINDOW");
        m_gtkId = atom("_GTK_APPLICATION_ID");
        m_utf8 = atom("UTF8_STRING");
        m_pid = atom("_NET_WM_PID");
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // Event masks are kept per client, so this selection does not disturb what the window
        // manager or Qt selected on the root window.
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
        // Sets the starting value without a signal, as nothing can be connected to this object
        // yet. With no active window it stays empty.
        if (const auto active = activeWindow())
            m_current = applicationOf(*active);
    }

    ~X11FrontmostApp() override
    {
        // The notifier goes first because disconnecting closes the descriptor it watches.
        m_notifier.reset();
        xcb_disconnect(m_connection);
    }

    std::optional<QString> current() const override { return m_current; }

private:
    xcb_atom_t atom(const char* name) { return x11Atom(m_connection, name); }

    // The length counts four-byte units, so the default reads at most 1024 bytes.
    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type, uint32_t longs = 256)
    {
        return x11Property(m_connection, window, name, type, longs);
    }

    // A window that is gone brings an error instead of attributes, which arrives here as a null
    // reply. Property reads cannot tell this, since they come back empty for an unset property
    // too.
    bool exists(xcb_window_t window)
    {
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        std::free(reply);
        return reply != nullptr;
    }

    // None while no window is active.
    std::optional<xcb_window_t> activeWindow()
    {
        const QByteArray active = property(m_root, m_activeWindow, XCB_ATOM_WINDOW, 1);
        if (active.size() < 4)
            return std::nullopt;
        xcb_window_t window = 0;
        memcpy(&window, active.constData(), sizeof window);
        // Window managers may set the property to 0 rather than remove it, so both forms mean no
        // active window.
        if (window == 0)
            return std::nullopt;
        return window;
    }

    // First 32-bit value of a property; none when it is unset, has another type or is shorter than
    // four bytes.
    std::optional<uint32_t> word(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        const QByteArray value = property(window, name, type, 1);
        if (value.size() < 4)
            return std::nullopt;
        uint32_t result = 0;
        memcpy(&result, value.constData(), sizeof result);
        return result;
    }

    std::optional<QString> applicationOf(xcb_window_t window)
    {
        // Our windows and the dialogs other processes show for them (the
        // portal's file chooser) are ours.
        const auto ties = [this](uint32_t w) {
            // Supplies the two links for a given window: its process id and the window it is
            // transient for. Either is none when the property is absent.
            return WindowTies{word(w, m_pid, XCB_ATOM_CARDINAL), word(w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW)};
        };
        // Tested before the class properties, because a dialog shown by another process carries
        // that process's names and would resolve to the wrong application.
        if (isOwnWindow(window, static_cast<uint32_t>(getpid()), ties))
            return m_ownId;

        WindowApplication app;
        app.gtkApplicationId = QString::fromUtf8(property(window, m_gtkId, m_utf8));
        // Instance and class are null-terminated strings in one value; an unset property leaves
        // both empty.
        const QList<QByteArray> wmClass = property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0');
        if (!wmClass.isEmpty())
            app.wmInstance = QString::fromLocal8Bit(wmClass.value(0));
        app.wmClass = QString::fromLocal8Bit(wmClass.value(1));
        return applicationIdFor(app, m_desktop);
    }

    // Runs on each wake-up and drains the whole queue before acting, so several switches in one
    // batch lead to a single read of the latest state and a single signal.
    void readEvents()
    {
        bool changed = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            // The mask drops the top bit, which marks events sent by another client.
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                changed = changed || (notify->window == m_root && notify->atom == m_activeWindow);
            }
            std::free(event);
        }
        // A dead connection keeps its descriptor readable, so the notifier would fire without end
        // if left on. m_current keeps its last value.
        if (xcb_connection_has_error(m_connection)) {
            qCWarning(lcApp, "Lost the X display; the front application is no longer followed");
            m_notifier->setEnabled(false);
            return;
        }
        if (!changed)
            return;
        // Window managers clear the active window between two windows (openbox
        // on every switch): a moment with none keeps the last application. So
        // does one that still names a window already gone (a chooser just
        // closed), whose owner can no longer be read.
        if (const auto active = activeWindow(); active && exists(*active))
            m_current = applicationOf(*active);
        // Emitted even when the application stayed the same, so a receiver that needs real changes
        // has to compare current() itself.
        Q_EMIT activated();
    }

    xcb_connection_t* m_connection;
    QString m_ownId;
    DesktopIds m_desktop;
    xcb_window_t m_root = 0;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_gtkId = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
    xcb_atom_t m_pid = XCB_ATOM_NONE;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // None until an active window has been resolved; later moments without an active window do not
    // clear it.
    std::optional<QString> m_current;
};

}  // namespace

// Returns null when the display takes no connection; otherwise the new object owns the connection.
std::unique_ptr<FrontmostApp> makeX11FrontmostApp(const QString& display, const QString& ownId, QObject* parent)
{
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t* connection = xcb_connect(name.isEmpty() ? nullptr : name.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::make_unique<X11FrontmostApp>(connection, ownId, parent);
}

std::unique_ptr<FrontmostApp> makeFrontmostApp(QObject* parent)
{
    // A failed X11 connection falls through to the same fallback as a session without X11.
    if (const OpenedDisplay display = openedDisplay(); display.isX11()) {
        if (auto x11 = makeX11FrontmostApp(display.x11Name, QString::fromLatin1(config::kAppId), parent))
            return x11;
    }
    qCInfo(lcApp, "The front application is unknown in this session; muting by application needs X11");
    return std::make_unique<NoFrontmostApp>(parent);
}

}  // namespace tacta
