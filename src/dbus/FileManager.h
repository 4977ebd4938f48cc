#pragma once

#include <QDBusConnection>
#include <QString>
#include <QUrl>

#include <functional>

namespace tacta {

// Shows a file selected in the desktop's file manager
// (org.freedesktop.FileManager1.ShowItems on `bus`). When no file manager
// answers, `openFolder` opens the folder that holds it. Main thread; returns
// at once, the fallback runs later.
void showInFileManager(const QString& path, const QDBusConnection& bus,
                       std::function<void(const QUrl& folder)> openFolder);

}  // namespace tacta
