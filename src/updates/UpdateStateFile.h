#pragma once

#include <QDateTime>
#include <QString>

namespace tacta {

// What the framework keeps between runs, in updater.json in the data folder.
struct UpdateState {
    bool automaticallyChecks = true;
    bool automaticallyDownloads = true;
    QDateTime lastCheck;   // invalid: never
    QString skippedBuild;  // empty: none
    QDateTime newestFeed;  // publication date of the newest feed accepted; invalid: none

    bool operator==(const UpdateState&) const = default;
};

// Defaults when the file is missing or unreadable.
UpdateState readUpdateState(const QString& path);
// Written whole and atomically, readable by the user alone (0600).
bool writeUpdateState(const QString& path, const UpdateState& state);

}  // namespace tacta
