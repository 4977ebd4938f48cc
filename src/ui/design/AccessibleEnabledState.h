#pragma once

namespace tacta {

// Screen readers learn that a disabled control is disabled. Qt Quick 6.4
// reports every item as enabled (its accessible state never looks at
// `enabled`), so Tacta's own factory makes the items' accessible interfaces
// with that state added. Idempotent; main thread, before the first view (Qt
// Quick installs its factory when it loads; the last one installed is asked first).
void installAccessibleEnabledState();

}  // namespace tacta
