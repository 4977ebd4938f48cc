/*
 * Turns the bytes of an evdev descriptor into calls on a KeyInputHandler. readAvailable reads
 * until the descriptor is drained and hands the whole events to decode, which filters them and
 * reports keys and pointer presses. An incomplete event and the skipping after an overflow are
 * kept in members, so both carry over to the next call.
 */
#include "adapters/input/EvdevDecoder.h"

#include <cerrno>
#include <cstring>
#include <tuple>
#include <unistd.h>

namespace tacta {

EvdevDecoder::Status EvdevDecoder::readAvailable(int fd, KeyInputHandler& handler)
{
    auto* bytes = reinterpret_cast<char*>(m_buffer.data());
    constexpr std::size_t capacity = sizeof(input_event) * std::tuple_size_v<decltype(m_buffer)>;
    for (;;) {
        // Needs a non-blocking descriptor, as only EAGAIN ends the loop normally. The kept tail is
        // shorter than one event, so the requested size is never zero and a result of 0 does mean
        // end of file.
        const ssize_t n = ::read(fd, bytes + m_partialBytes, capacity - m_partialBytes);
        if (n == 0)
            return Status::gone;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return Status::ok;
            return Status::gone;  // ENODEV: unplugged
        }
        const std::size_t have = m_partialBytes + std::size_t(n);
        const std::size_t whole = have / sizeof(input_event);
        m_partialBytes = have % sizeof(input_event);
        const Status status = decode(m_buffer.data(), whole, handler);
        // Moves the tail to the front for the next read to complete: with 24-byte events, 60 bytes
        // give two events and a tail of 12.
        if (m_partialBytes > 0)
            std::memmove(bytes, bytes + whole * sizeof(input_event), m_partialBytes);
        if (status != Status::ok) {
            m_partialBytes = 0;
            return status;
        }
        // A short read means the descriptor is drained (pipes in tests may
        // deliver less than asked while more is coming: read again).
    }
}

EvdevDecoder::Status EvdevDecoder::decode(const input_event* events, std::size_t count, KeyInputHandler& handler)
{
    for (std::size_t i = 0; i < count; ++i) {
        const input_event& e = events[i];
        if (e.type == EV_SYN) {
            if (e.code == SYN_DROPPED) {
                // The kernel's queue overflowed: what is held is unknown.
                m_skipUntilReport = true;
                handler.inputLost();
                return Status::dropped;
            }
            if (e.code == SYN_REPORT)
                m_skipUntilReport = false;
            continue;
        }
        if (m_skipUntilReport || e.type != EV_KEY || e.value < 0 || e.value > 2)
            continue;
        if (e.code == BTN_LEFT || e.code == BTN_RIGHT) {
            if (e.value == 1)
                handler.pointerDown();
            continue;
        }
        // The left and right buttons lie inside this range too, so they must be handled before it.
        if (e.code >= BTN_MISC && e.code < KEY_OK)
            continue;  // other buttons: joysticks, pens, touch
        std::optional<std::chrono::nanoseconds> at;
        if (m_eventTimes)
            at = std::chrono::seconds(e.input_event_sec) + std::chrono::microseconds(e.input_event_usec);
        handler.keyInput(e.code, static_cast<KeyAction>(e.value), at);
    }
    return Status::ok;
}

}  // namespace tacta
