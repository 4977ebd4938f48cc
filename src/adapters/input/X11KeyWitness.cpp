#include "adapters/input/X11KeyWitness.h"

#include "adapters/input/XInputRaw.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

namespace tacta {

std::unique_ptr<X11KeyWitness> X11KeyWitness::connect(const QString& display, const Clock& clock)
{
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t* connection = xcb_connect(name.isEmpty() ? nullptr : name.constData(), nullptr);
    const std::optional<std::uint8_t> opcode =
        xcb_connection_has_error(connection)
            ? std::nullopt
            : selectXInputRawEvents(connection, XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS,
                                    RawEventsDuringGrabs::continue_);
    if (!opcode) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11KeyWitness>(new X11KeyWitness(connection, *opcode, clock));
}

X11KeyWitness::X11KeyWitness(xcb_connection_t* connection, std::uint8_t opcode, const Clock& clock)
    : m_connection(connection)
    , m_opcode(opcode)
    , m_clock(clock)
{
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
}

X11KeyWitness::~X11KeyWitness()
{
    m_notifier.reset();
    xcb_disconnect(m_connection);
}

std::optional<double> X11KeyWitness::secondsSinceLastKeyDown()
{
    readEvents();  // a press may be waiting unread
    if (!m_lastKeyDown)
        return std::nullopt;
    return std::chrono::duration<double>(m_clock.monotonic() - *m_lastKeyDown).count();
}

void X11KeyWitness::readEvents()
{
    bool pressed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if ((event->response_type & 0x7F) == XCB_GE_GENERIC) {
            const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (ge->extension == m_opcode && ge->event_type == XCB_INPUT_RAW_KEY_PRESS) {
                const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event);
                if (!(raw->flags & XCB_INPUT_KEY_EVENT_FLAGS_KEY_REPEAT)) {
                    m_lastKeyDown = m_clock.monotonic();
                    pressed = true;
                }
            }
        }
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection))
        m_notifier->setEnabled(false);
    if (pressed)
        Q_EMIT keyDown();
}

}  // namespace tacta
