#pragma once

#include "support/DesktopPortal.h"

#include <QByteArray>
#include <QString>

namespace tacta::test {

// The desktop the binary's main started: what the tests may ask of it.
struct FirstRunDesktop {
    bool wayland = false;
    DesktopPortal& portal;

    static QByteArray colorScheme(bool dark)
    {
        return QByteArray("[org/gnome/desktop/interface]\ncolor-scheme='") + (dark ? "prefer-dark" : "prefer-light")
               + "'\n";
    }
    // The session's scheme as its settings panel changes it.
    bool setDark(bool dark) const
    {
        return portal.set(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"),
                          dark ? QStringLiteral("prefer-dark") : QStringLiteral("prefer-light"));
    }

    static FirstRunDesktop* s_shown;
};

}  // namespace tacta::test
