/*
 * Rules the host's point out test by test and falls back to the pointer.
 */
#include "ui/menu/PopupAnchor.h"

#include <cstdlib>

namespace tacta::menu {

QPoint popupAnchor(QPoint host, QPoint pointer, const QList<QRect>& screens)
{
    if (host.x() == 0 || host.y() == 0)
        return pointer;
    bool onScreen = screens.isEmpty();
    for (const QRect& screen : screens)
        onScreen = onScreen || screen.contains(host);
    if (!onScreen)
        return pointer;
    // Each axis is measured alone: 160 off in both still passes, 161 in either does not.
    if (std::abs(host.x() - pointer.x()) > kAnchorReach || std::abs(host.y() - pointer.y()) > kAnchorReach)
        return pointer;
    return host;
}

}  // namespace tacta::menu
