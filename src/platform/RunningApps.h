#pragma once

#include "platform/FrontmostApp.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tacta {

// One top-level window of the desktop's client list.
struct ClientWindow {
    WindowApplication app;
    qint64 pid = -1;          // _NET_WM_PID; -1 when the window does not say
    bool ordinary = true;     // a normal window shown in the taskbar (no dock, panel, skip-taskbar)
};

// An application with a window now.
struct RunningApp {
    std::optional<QString> id;  // desktop-file id where one matches; none when the window names nothing
    QString name;               // the desktop file's Name, else empty

    bool operator==(const RunningApp&) const = default;
};

// Pure rule: the applications behind `windows`, once each (first window
// wins), ordinary windows only, this process and `ownId` left out, sorted by
// name in code-point order (stable). `nameOf` gives an id's display name.
QList<RunningApp> runningAppsFrom(const QList<ClientWindow>& windows, const DesktopIds& desktop, qint64 ownPid,
                                  const QString& ownId, const std::function<QString(const QString&)>& nameOf);

// What a running application's menu item says: its name, else its id, else "App".
QString runningAppTitle(const RunningApp& app);

// The windows of _NET_CLIENT_LIST on `display` (empty: $DISPLAY); none when
// no X server answers.
std::optional<QList<ClientWindow>> x11ClientWindows(const QString& display = {});

}  // namespace tacta
