#pragma once

#include "dbus/StatusNotifierTypes.h"

#include <QImage>
#include <QList>
#include <QString>

namespace tacta {

// Tacta's logo, a keycap: the one drawing every window, icon and tray shows.
inline const QString kLogoFile = QStringLiteral(":/qt/qml/Tacta/Menu/assets/logo.svg");

// The logo at any pixel size; `opacity` dims it while sound is off.
QImage trayLogo(int pixels, double opacity);

// The sizes hosts pick from.
inline const QList<int> kTrayIconSizes{16, 22, 24, 32, 48};

// The logo at every tray size, as the StatusNotifierItem protocol wants it.
SniIconPixmapList trayIconPixmaps(double opacity);

// An image as ARGB32 pixels in network byte order.
SniIconPixmap toSniPixmap(const QImage& image);

}  // namespace tacta
