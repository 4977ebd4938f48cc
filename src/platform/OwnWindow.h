#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace tacta {

// What a window says of where it belongs: the process that made it
// (_NET_WM_PID) and the window it is a dialog of (WM_TRANSIENT_FOR).
struct WindowTies {
    std::optional<uint32_t> pid;
    std::optional<uint32_t> transientFor;
};

// Pure rule: whether `window` is this application's own. A window of this
// process is, and so is one transient for one of ours, however many dialogs
// deep: the desktop portal's file chooser is another process's window, but it
// is the chooser this application asked for. `ties` reads a window; a chain
// longer than a few windows, or one that loops, is no one's.
bool isOwnWindow(uint32_t window, uint32_t ownPid, const std::function<WindowTies(uint32_t)>& ties);

}  // namespace tacta
