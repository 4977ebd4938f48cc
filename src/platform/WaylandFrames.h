#pragma once

#include <QProcessEnvironment>
#include <QStringList>

namespace tacta {

// Whether Qt's Wayland plugin is to draw no window frames of its own
// (QT_WAYLAND_DISABLE_WINDOWDECORATION): where the compositor offers to draw
// them (xdg-decoration, which Qt's xdg-shell asks for anyway) and the user
// chose nothing. Qt 6.4 loads the GL driver to learn whether it may draw a
// frame, even for windows that draw in software and have no frame of their own,
// and keeps it for the program's life. `globals` are the interfaces the
// compositor lists.
bool leaveFramesToCompositor(const QProcessEnvironment& environment, const QStringList& globals);

}  // namespace tacta
