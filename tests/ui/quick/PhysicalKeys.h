#pragma once

#include <QObject>
#include <QString>

class QQuickItem;

namespace tacta::test {

// Key presses as a keyboard makes them, with the scan code the platform
// hands the window (the evdev code moved up by 8, as on X11 and Wayland):
// QtTest's keys carry none, and the Keyboard page picks drawn keys by it.
class PhysicalKeys : public QObject {
    Q_OBJECT
public:
    // Presses and lets go of `key` in the window that shows `item`.
    Q_INVOKABLE bool click(QQuickItem* item, int key, int evdevCode, const QString& text = {});
};

}  // namespace tacta::test
