#pragma once

#include <QDBusConnection>
#include <QString>
#include <QUrl>

#include <functional>

namespace tacta {

// Shows a file selected in the desktop's file manager
// (org.freedesktop.FileManager1.ShowItems on `bus`). When no file manager of
// this user answers, `openFolder` opens the folder that holds it. Main thread;
// the fallback runs at once when no such file manager is there, else later.
void showInFileManager(const QString& path, const QDBusConnection& bus,
                       std::function<void(const QUrl& folder)> openFolder);

}  // namespace tacta
