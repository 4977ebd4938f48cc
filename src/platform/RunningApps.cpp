#include "platform/RunningApps.h"

#include <QSet>

#include <algorithm>

namespace tacta {

QList<RunningApp> runningAppsFrom(const QList<ClientWindow>& windows, const DesktopIds& desktop, qint64 ownPid,
                                  const QString& ownId, const std::function<QString(const QString&)>& nameOf)
{
    QList<RunningApp> apps;
    QSet<QString> seenIds;
    QSet<qint64> seenNamelessPids;
    for (const ClientWindow& window : windows) {
        if (!window.ordinary || (ownPid >= 0 && window.pid == ownPid))
            continue;
        RunningApp app;
        app.id = applicationIdFor(window.app, desktop);
        if (app.id) {
            if (*app.id == ownId || seenIds.contains(*app.id))
                continue;
            seenIds.insert(*app.id);
            app.name = nameOf ? nameOf(*app.id) : QString();
        } else if (window.pid >= 0) {
            if (seenNamelessPids.contains(window.pid))
                continue;
            seenNamelessPids.insert(window.pid);
        }
        // Kept in plain code-point order of the names, as the names are, not the
        // locale's; equal names stay in window order. (An insertion, not a sort: GCC 12
        // takes a sort's swaps of the optional id for reads of an unset value.)
        const auto after = std::upper_bound(apps.cbegin(), apps.cend(), app.name,
                                            [](const QString& name, const RunningApp& other) { return name < other.name; });
        apps.insert(after, std::move(app));
    }
    return apps;
}

QString runningAppTitle(const RunningApp& app)
{
    if (!app.name.isEmpty())
        return app.name;
    if (app.id && !app.id->isEmpty())
        return *app.id;
    return QStringLiteral("App");
}

}  // namespace tacta
