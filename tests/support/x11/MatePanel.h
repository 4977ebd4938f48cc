#pragma once

#include "DesktopPanel.h"

namespace tacta::test {

// MATE's panels under openbox, in their default layout: the top one holds
// the notification area (an applet the bus starts), which hosts
// status-notifier items.
class MatePanel final : public DesktopPanel {
public:
    using DesktopPanel::DesktopPanel;
    bool start() override;
};

}  // namespace tacta::test
