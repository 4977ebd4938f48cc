#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace tacta::menu {

// How far (in each direction) a tray host's point may lie from the pointer
// and still be taken for the icon's place.
inline constexpr int kAnchorReach = 160;

// Where the menu window opens for a click on the tray icon: the point the
// tray host gave, unless it cannot be the icon (a coordinate 0, as some hosts
// send for "unknown"; outside every screen; or far from the pointer), then
// the pointer. With no screen known, only the zeros count.
QPoint popupAnchor(QPoint host, QPoint pointer, const QList<QRect>& screens);

}  // namespace tacta::menu
