#include "dbus/FileManager.h"

#include "dbus/DBusCaller.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>

namespace tacta {

void showInFileManager(const QString& path, const QDBusConnection& bus,
                       std::function<void(const QUrl& folder)> openFolder)
{
    const QFileInfo file(path);
    const QUrl folder = QUrl::fromLocalFile(file.absolutePath());
    // On a bus that admits others, another user's program in the file
    // manager's name would be told our paths: only this user's is asked, at
    // its unique name.
    const std::optional<QString> manager =
        bus.isConnected() ? thisUsersOwner(bus, QStringLiteral("org.freedesktop.FileManager1")) : std::nullopt;
    if (!manager) {
        openFolder(folder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        *manager, QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)} << QString();
    // Owned by the application too, so a reply that never comes is not kept past its end.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, folder, openFolder = std::move(openFolder)] {
                         watcher->deleteLater();
                         if (watcher->isError())
                             openFolder(folder);
                     });
}

}  // namespace tacta
