/*
 * Looks at a tray from outside, over the session bus, through X windows and by comparing
 * screenshots, and ties items, windows and the watcher to a program by its process id.
 * listsItemOf() builds on registeredItems() and asks the bus who owns each entry. Apart from
 * HeldProcess, which stops and continues a process, the code only reads.
 */
#include "TrayItems.h"

#include "support/PrivateSessionBus.h"
#include "support/XvfbServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

#include <csignal>
#include <utility>

#include <signal.h>

namespace tacta::test {

QStringList registeredItems(const PrivateSessionBus& bus)
{
    QDBusConnection connection = bus.connect(QStringLiteral("tray-items-probe"));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.kde.StatusNotifierWatcher") << QStringLiteral("RegisteredStatusNotifierItems");
    // An error or no reply within 20 seconds gives the same empty list as a watcher without items.
    const QDBusMessage reply = connection.call(call, QDBus::Block, 20000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    return reply.arguments().value(0).value<QDBusVariant>().variant().toStringList();
}

bool listsItemOf(const PrivateSessionBus& bus, qint64 pid)
{
    QDBusConnection connection = bus.connect(QStringLiteral("tray-items-probe"));
    for (const QString& entry : registeredItems(bus)) {
        // "<bus name>", "<bus name>/<path>" or "<bus name>@<path>".
        const QString name = entry.section(u'@', 0, 0).section(u'/', 0, 0);
        // The bus itself answers, so the item's program need not respond. A name that has left the
        // bus gives an invalid reply and is passed over.
        const QDBusReply<uint> owner = connection.interface()->servicePid(name);
        if (owner.isValid() && qint64(owner.value()) == pid)
            return true;
    }
    return false;
}

qint64 watcherPid(const PrivateSessionBus& bus)
{
    QDBusConnection connection = bus.connect(QStringLiteral("tray-items-probe"));
    const QDBusReply<uint> owner = connection.interface()->servicePid(QStringLiteral("org.kde.StatusNotifierWatcher"));
    return owner.isValid() ? qint64(owner.value()) : 0;
}

// Only a positive pid may reach kill(): 0 or a negative one would signal whole process groups.
// m_pid stays 0 when the stop failed, so held() tells whether it worked.
HeldProcess::HeldProcess(qint64 pid) : m_pid(pid > 0 && ::kill(pid_t(pid), SIGSTOP) == 0 ? pid : 0) {}

HeldProcess::~HeldProcess()
{
    resume();
}

void HeldProcess::resume()
{
    // Zeroing m_pid first makes a second call, such as the destructor's after an explicit
    // resume(), send nothing.
    if (m_pid > 0)
        ::kill(pid_t(std::exchange(m_pid, 0)), SIGCONT);
}

QString itemServiceOf(const QDBusConnection& connection, qint64 pid)
{
    // The closing dash keeps pid 12 from matching the name of pid 123.
    const QString prefix = QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(pid);
    for (const QString& name : connection.interface()->registeredServiceNames().value())
        if (name.startsWith(prefix))
            return name;
    return {};
}

QString menuWindowOf(const XvfbServer& x, qint64 pid)
{
    const QStringList shown = x.query(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                   QStringLiteral("--name"), QStringLiteral("^Tacta$")})
                                  .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& id : shown)
        if (x.query(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), id}).toLongLong() == pid)
            return id;
    return {};
}

QRect changedArea(const QImage& before, const QImage& after, const QRect& area)
{
    if (before.isNull() || after.isNull() || before.size() != after.size())
        return {};
    QRect changed;
    // Clipped to the picture so that pixel() stays in range; an area wholly outside runs no loop.
    const QRect inside = area & before.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = before.pixel(x, y);
            const QRgb b = after.pixel(x, y);
            // The three channel differences are summed: 20 in each makes 60 and does not count,
            // 21, 20 and 20 make 61 and do.
            if (qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 60)
                changed |= QRect(x, y, 1, 1);
        }
    return changed;
}

}  // namespace tacta::test
