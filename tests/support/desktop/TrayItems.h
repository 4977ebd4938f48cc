#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

namespace tacta::test {

class PrivateSessionBus;
class XvfbServer;

// What a test asks a real tray about, from outside: the items its watcher
// lists, and where on the screen something new was drawn.

// The watcher's RegisteredStatusNotifierItems; empty when it cannot say.
QStringList registeredItems(const PrivateSessionBus& bus);
// Whether one of those entries belongs to the process `pid`.
bool listsItemOf(const PrivateSessionBus& bus, qint64 pid);
// The process that owns the watcher's name; 0 while none does.
qint64 watcherPid(const PrivateSessionBus& bus);

// A process held back (SIGSTOP), as a host too busy to answer, until resumed
// or the end of the scope.
class HeldProcess {
public:
    explicit HeldProcess(qint64 pid);
    ~HeldProcess();
    HeldProcess(const HeldProcess&) = delete;
    HeldProcess& operator=(const HeldProcess&) = delete;
    bool held() const { return m_pid > 0; }
    void resume();

private:
    qint64 m_pid;
};

// The item's bus name the process `pid` holds on `connection`'s bus
// (org.kde.StatusNotifierItem-<pid>-<n>); empty while it holds none.
QString itemServiceOf(const QDBusConnection& connection, qint64 pid);

// Tacta's menu window (titled "Tacta") of the process `pid` while it is on
// the screen of `x`; empty while none is.
QString menuWindowOf(const XvfbServer& x, qint64 pid);

// The bounding box of the pixels inside `area` that differ clearly between
// two pictures of the same screen; empty when none do.
QRect changedArea(const QImage& before, const QImage& after, const QRect& area);

}  // namespace tacta::test
