#include "platform/OwnWindow.h"

namespace tacta {

namespace {

// A chooser's own questions (replace the file?) are dialogs of the chooser:
// two steps; no real chain is longer than a handful.
constexpr int kMaxSteps = 8;

}  // namespace

bool isOwnWindow(uint32_t window, uint32_t ownPid, const std::function<WindowTies(uint32_t)>& ties)
{
    for (int step = 0; step < kMaxSteps && window != 0; ++step) {
        const WindowTies found = ties(window);
        if (found.pid == ownPid)
            return true;
        if (!found.transientFor || *found.transientFor == window)
            return false;
        window = *found.transientFor;
    }
    return false;
}

}  // namespace tacta
