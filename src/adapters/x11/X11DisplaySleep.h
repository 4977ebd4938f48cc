#pragma once

namespace tacta {

// Whether the X11 display's DPMS state is standby, suspend or off. False
// without an X11 display or without DPMS.
bool x11DisplayAsleep();

}  // namespace tacta
