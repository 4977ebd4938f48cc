#pragma once

#include "DesktopPanel.h"

namespace tacta::test {

// KDE Plasma's desktop shell under openbox, with its default panel along the
// bottom of the screen and the system tray in it. kded runs the tray's
// watcher; the activity manager comes first, as in a Plasma session.
class PlasmaPanel final : public DesktopPanel {
public:
    using DesktopPanel::DesktopPanel;
    bool start() override;
};

}  // namespace tacta::test
