/*
 * Registers a global shortcut as passive key grabs on the X11 root window, over a connection of
 * its own. makeX11Shortcut connects, builds the object and calls grab(), which finds the key code,
 * grabs it under the lock-key variants and starts a socket notifier. From then on drain() reads
 * the events and emits released when the key is let go. The destructor undoes the grabs and closes
 * the connection.
 */
#include "platform/GlobalShortcut.h"

#include "platform/Log.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace tacta {

namespace {

// Keysyms of the keys a binding may name: Latin letters and digits are their
// own code; function keys F1..F12 are 0xffbe + n - 1.
xcb_keysym_t keysymFor(const QString& key)
{
    // A single character is matched without regard to case; one outside a-z and 0-9 gives 0,
    // meaning no such key.
    if (key.size() == 1) {
        const QChar c = key[0].toLower();
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            return c.unicode();
        return 0;
    }
    // A lone F never gets here, as the branch above took it as a letter. F1 gives 0xffbe and F12
    // gives 0xffbe + 11 = 0xffc9.
    if (key.size() <= 3 && key.startsWith(u'F')) {
        bool ok = false;
        const int n = key.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 12)
            return 0xffbe + n - 1;
    }
    return 0;
}

// Owns the connection. grab() has to succeed before the shortcut reports anything, as it creates
// the notifier.
class X11Shortcut final : public GlobalShortcut {
public:
    X11Shortcut(xcb_connection_t* connection, ShortcutBinding binding)
        : m_connection(connection), m_binding(std::move(binding))
    {
    }
    ~X11Shortcut() override
    {
        if (m_keycode && !m_grabbed.empty()) {
            for (uint16_t mods : m_grabbed)
                xcb_ungrab_key(m_connection, m_keycode, m_root, mods);
            // Wait for the server to have done it: a new binding grabbed right
            // after this (the same keys again) must not find them still taken.
            std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        }
        xcb_disconnect(m_connection);
    }

    Backend backend() const override { return Backend::X11Grab; }
    QString bindingText() const override { return m_binding.text(); }

    // False when the key is unknown, the keyboard has no key for it or no grab was accepted.
    // Cleaning up is left to the destructor.
    bool grab()
    {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        m_keycode = findKeycode(setup, keysymFor(m_binding.key));
        if (!m_keycode)
            return false;
        uint16_t mods = 0;
        if (m_binding.shift)
            mods |= XCB_MOD_MASK_SHIFT;
        if (m_binding.ctrl)
            mods |= XCB_MOD_MASK_CONTROL;
        if (m_binding.alt)
            mods |= XCB_MOD_MASK_1;
        if (m_binding.super)
            mods |= XCB_MOD_MASK_4;
        // Caps Lock and Num Lock must not stop the shortcut from working.
        const uint16_t lockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
        // X matches the modifier state exactly, so each lock combination needs its own grab.
        // Ctrl+Alt is 0x0c and is grabbed as 0x0c, 0x0e, 0x1c and 0x1e.
        for (uint16_t extra : lockMasks) {
            const uint16_t m = mods | extra;
            // The checked form lets the error be read for this one grab; the server refuses a
            // combination that another client already holds.
            auto cookie = xcb_grab_key_checked(m_connection, 1, m_root, m, m_keycode, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
                std::free(error);
                // A refused variant is skipped, so the shortcut may work with only some of the
                // lock states.
                continue;
            }
            m_grabbed.push_back(m);
        }
        // One accepted grab is enough to go on.
        if (m_grabbed.empty())
            return false;
        xcb_flush(m_connection);
        m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { drain(); });
        return true;
    }

private:
    // Grabs take key codes, not keysyms, so this searches the server's keyboard mapping for the
    // first code that carries the keysym; 0 means none.
    xcb_keycode_t findKeycode(const xcb_setup_t* setup, xcb_keysym_t keysym)
    {
        if (!keysym)
            return 0;
        // Key codes start at min_keycode, not 0: a range of 8 to 255 gives 248 entries, which
        // still fits the request's 8-bit count.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto cookie = xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count));
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(m_connection, cookie, nullptr);
        if (!reply)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        const int per = reply->keysyms_per_keycode;
        xcb_keycode_t found = 0;
        // The table is flat, with a fixed number of keysyms for each key code. Clearing bit 0x20
        // turns 'a' (0x61) into 'A' (0x41), so a key listed only with its capital is found too.
        // The break leaves the inner loop, and the test of found ends the outer one.
        for (int i = 0; i < count && !found; ++i)
            for (int j = 0; j < per; ++j)
                if (syms[i * per + j] == keysym || (keysym < 0x80 && syms[i * per + j] == (keysym & ~0x20u))) {
                    found = xcb_keycode_t(setup->min_keycode + i);
                    break;
                }
        std::free(reply);
        return found;
    }

    // Reads until the queue is empty, because one notifier wake-up may stand for several events.
    void drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_KEY_RELEASE) {
                auto* release = reinterpret_cast<xcb_key_release_event_t*>(event);
                // An auto-repeat shows as a release directly followed by a
                // press with the same time: only the real release counts.
                xcb_generic_event_t* next = xcb_poll_for_queued_event(m_connection);
                const bool repeat = next && (next->response_type & 0x7f) == XCB_KEY_PRESS
                    && reinterpret_cast<xcb_key_press_event_t*>(next)->time == release->time;
                // Modifiers are not compared, so the shortcut still fires when Ctrl or Alt was let
                // go before the key.
                if (!repeat && release->detail == m_keycode)
                    Q_EMIT released();
                std::free(next);
            }
            std::free(event);
        }
        // A broken connection leaves its socket readable for ever: stop watching it.
        if (xcb_connection_has_error(m_connection)) {
            qCWarning(lcApp, "Lost the X display; the global shortcut no longer works");
            m_notifier->setEnabled(false);
        }
    }

    xcb_connection_t* m_connection;
    ShortcutBinding m_binding;
    xcb_window_t m_root = 0;
    xcb_keycode_t m_keycode = 0;
    // The modifier masks the server accepted, and so the ones the destructor has to ungrab.
    std::vector<uint16_t> m_grabbed;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace

std::unique_ptr<GlobalShortcut> makeX11Shortcut(const ShortcutBinding& binding, const QString& display)
{
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t* connection = xcb_connect(display.isEmpty() ? nullptr : name.constData(), nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    // The shortcut owns the connection from here, so a failed grab closes it through the
    // destructor.
    auto shortcut = std::make_unique<X11Shortcut>(connection, binding);
    if (!shortcut->grab()) {
        qCWarning(lcApp, "Couldn't register the global shortcut %s", qUtf8Printable(binding.text()));
        return nullptr;
    }
    return shortcut;
}

}  // namespace tacta
