#pragma once

#include "platform/OpenedDisplay.h"

namespace tacta {

// Main thread, once Qt has opened its display: the display it opened.
// `displayOption` is -display's value, which Qt's xcb plugin takes before DISPLAY.
OpenedDisplay qtOpenedDisplay(const QString& displayOption);

}  // namespace tacta
