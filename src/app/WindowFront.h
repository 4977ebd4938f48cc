#pragma once

#include <QString>

namespace tacta {

// Main thread. Raises and activates the first top-level window whose object
// name is `identifier`; does nothing without a GUI application or such a window.
void bringWindowToFront(const QString& identifier);

}  // namespace tacta
