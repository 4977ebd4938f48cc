#pragma once

#include "app/Updater.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace tacta::updates {

// What the Updates section shows of the updater.
struct UpdaterFacts {
    Updater::Status status = Updater::TestBuild;
    bool canCheck = false;
    bool installsAutomatically = true;
    QDateTime lastChecked;   // invalid: never
    QString waitingVersion;  // empty: nothing waits
};

// The automatic-install row: its subtitle, and whether its switch can move.
QString autoInstallSubtitle(const UpdaterFacts& facts);
bool autoInstallEditable(Updater::Status status);

// The version row: "Tacta 2.1 (215)", each part "?" when missing.
QString versionTitle(const QString& version, const QString& build);
QString versionSubtitle(const UpdaterFacts& facts, const QDateTime& now);

// The version row's button: restart into a waiting update, or check.
bool showsRestart(const UpdaterFacts& facts);
QString buttonText(const UpdaterFacts& facts);
bool buttonEnabled(const UpdaterFacts& facts);

// The update window's download progress: "1.2 MB of 4.5 MB", or only what
// arrived while the size is unknown.
QString progressText(qint64 received, qint64 total, const QLocale& locale = QLocale());

}  // namespace tacta::updates
