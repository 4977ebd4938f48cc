#pragma once

#include "engine/KeyInput.h"

#include <linux/input.h>

#include <array>
#include <cstddef>

namespace tacta {

// Reads evdev `input_event` records from one plain file descriptor (a device
// node, or a pipe in tests) and hands keys and mouse-button downs to a
// handler. Audio thread; one per open device.
class EvdevDecoder {
public:
    enum class Status {
        ok,          // everything readable was read
        dropped,     // the kernel dropped events: reopen the device
        gone,        // end of file or a read error: close the device
    };

    // Reads until the descriptor would block. Never blocks itself when the
    // descriptor is non-blocking.
    Status readAvailable(int fd, KeyInputHandler& handler);

    // Keys carry the records' own times, which must be on the monotonic clock
    // (a device set up so); otherwise keys go without a time.
    void useEventTimes(bool on) { m_eventTimes = on; }

    // Decodes records already read; exposed for the benchmark.
    Status decode(const input_event* events, std::size_t count, KeyInputHandler& handler);

private:
    std::array<input_event, 64> m_buffer{};
    std::size_t m_partialBytes = 0;  // bytes of a record split across reads
    bool m_skipUntilReport = false;  // after SYN_DROPPED, until the next SYN_REPORT
    bool m_eventTimes = false;
};

}  // namespace tacta
