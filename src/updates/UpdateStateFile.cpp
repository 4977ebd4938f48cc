/*
 * Loads and saves the updater's settings as a small JSON object. Reading starts from the defaults
 * and replaces only what it finds in usable form; writing omits unset dates and an empty skipped
 * build, which read back as unset.
 */
#include "updates/UpdateStateFile.h"

#include "platform/OwnEntry.h"
#include "platform/RegularFile.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tacta {

UpdateState readUpdateState(const QString& path)
{
    UpdateState state;
    // Never waits on a pipe in its place.
    const FileBytes file = readRegularFile(path, 64 * 1024);
    if (file.status != FileBytes::Status::Read)
        return state;
    // Broken JSON, or a top level that is not an object, gives an empty object and so the
    // defaults.
    const QJsonObject object = QJsonDocument::fromJson(file.bytes).object();
    // Takes a real boolean only: a 1, or "true" as text, keeps the default.
    const auto flag = [&object](const char* key, bool fallback) {
        const QJsonValue value = object.value(QLatin1String(key));
        return value.isBool() ? value.toBool() : fallback;
    };
    state.automaticallyChecks = flag("automaticallyChecks", state.automaticallyChecks);
    state.automaticallyDownloads = flag("automaticallyDownloads", state.automaticallyDownloads);
    // A missing key yields an empty string, which parses to an invalid date.
    state.lastCheck = QDateTime::fromString(object.value(QLatin1String("lastCheck")).toString(), Qt::ISODateWithMs);
    state.skippedBuild = object.value(QLatin1String("skippedBuild")).toString();
    state.newestFeed = QDateTime::fromString(object.value(QLatin1String("newestFeed")).toString(), Qt::ISODate);
    return state;
}

bool writeUpdateState(const QString& path, const UpdateState& state)
{
    QJsonObject object{{QStringLiteral("automaticallyChecks"), state.automaticallyChecks},
                       {QStringLiteral("automaticallyDownloads"), state.automaticallyDownloads}};
    if (state.lastCheck.isValid())
        object.insert(QStringLiteral("lastCheck"), state.lastCheck.toUTC().toString(Qt::ISODateWithMs));
    if (!state.skippedBuild.isEmpty())
        object.insert(QStringLiteral("skippedBuild"), state.skippedBuild);
    // Stored in whole seconds, so 10:15:30.250 comes back as 10:15:30, while lastCheck keeps its
    // milliseconds.
    if (state.newestFeed.isValid())
        object.insert(QStringLiteral("newestFeed"), state.newestFeed.toUTC().toString(Qt::ISODate));
    // Private from the start, and never written through a link in its place.
    return writeOwnFile(path, QJsonDocument(object).toJson());
}

}  // namespace tacta
