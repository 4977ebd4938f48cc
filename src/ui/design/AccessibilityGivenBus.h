#pragma once

namespace tacta {

// Qt 6.4 joins the accessibility bus that AT_SPI_BUS_ADDRESS names while it
// makes its AT-SPI bridge, and says the bus is there before the bridge
// listens: the bridge never turns on and the program stays off the
// accessibility desktop (later Qt says it again once the bridge listens).
// Once the event loop runs, this tells the bridge again, if the variable is
// set, the bridge is Qt's AT-SPI one, it is still off and its bus connection
// stands. Main thread, after the application is made.
void turnOnAccessibilityOnGivenBus();

}  // namespace tacta
