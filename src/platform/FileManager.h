#pragma once

#include <QDBusConnection>
#include <QString>

namespace tacta {

// Shows `path` selected in the desktop's file manager
// (org.freedesktop.FileManager1), else opens the folder that holds it with
// xdg-open.
// Main thread; never waits for the file manager.
void showInFileManager(const QString& path, QDBusConnection bus = QDBusConnection::sessionBus());

}  // namespace tacta
