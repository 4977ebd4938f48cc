#pragma once

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace tacta {

// The thread that owns `connection`. Asks the X server for XInput 2.2 and for
// the raw events in `mask` (XCB_INPUT_XI_EVENT_MASK_RAW_*) of every master
// device on the root window: each press arrives once, whichever keyboard made
// it, and keeps arriving while another client holds a grab. Gives the
// extension's opcode, or none when the server cannot do it.
std::optional<std::uint8_t> selectXInputRawEvents(xcb_connection_t* connection, std::uint32_t mask);

}  // namespace tacta
