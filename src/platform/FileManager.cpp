/*
 * Asks the file manager over D-Bus to select the file, and opens the folder with xdg-open if no
 * such service exists or the message cannot be sent.
 */
#include "platform/FileManager.h"

#include "platform/Log.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace tacta {

void showInFileManager(const QString& path, QDBusConnection bus)
{
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    // An activatable name is enough, because the bus starts that service when the call arrives.
    const bool available = bus.isConnected() && bus.interface()
                           && (bus.interface()->isServiceRegistered(service).value()
                               || bus.interface()->activatableServiceNames().value().contains(service));
    if (available) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                                           service, QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
        // send() does not wait for a reply, so an error the file manager returns later does not
        // lead to the fallback.
        if (bus.send(call))
            return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), {folder}))
        qCWarning(lcApp) << "No file manager could show the folder" << folder;
}

}  // namespace tacta
