#pragma once

#include "support/PrivateSessionBus.h"
#include "support/pulse/PulseServer.h"
#include "support/XvfbServer.h"

namespace tacta::test {

// What a bench runs the real program on: a private X server, sound server and session bus.
struct PrivateDesktop {
    XvfbServer x;
    PulseServer pulse;
    PrivateSessionBus bus;

    // Starts the sound server; false, saying why on standard error, when any of the three is missing.
    bool ready();
};

// Points TactaProcess at `buildTree`'s program unless TACTA_BINARY_DIR says otherwise.
void useProgramOf(const char* buildTree);

}  // namespace tacta::test
