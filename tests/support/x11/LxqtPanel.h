#pragma once

#include "DesktopPanel.h"

namespace tacta::test {

// LXQt's panel across the top of the screen under openbox: its main menu, a
// task bar, the status-notifier tray (which runs the watcher itself) and the
// XEmbed tray.
class LxqtPanel final : public DesktopPanel {
public:
    using DesktopPanel::DesktopPanel;
    bool start() override;
};

}  // namespace tacta::test
