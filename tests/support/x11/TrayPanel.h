#pragma once

#include "DesktopPanel.h"

namespace tacta::test {

// xfce4-panel under openbox: a task list, a stretch and the tray plugin
// across the top of the screen; its tray hosts status-notifier items and
// XEmbed icons.
class TrayPanel final : public DesktopPanel {
public:
    using DesktopPanel::DesktopPanel;
    bool start() override;
};

}  // namespace tacta::test
