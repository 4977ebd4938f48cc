#include "updates/UpdateStateFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace tacta {

UpdateState readUpdateState(const QString& path)
{
    UpdateState state;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return state;
    const QJsonObject object = QJsonDocument::fromJson(file.read(64 * 1024)).object();
    const auto flag = [&object](const char* key, bool fallback) {
        const QJsonValue value = object.value(QLatin1String(key));
        return value.isBool() ? value.toBool() : fallback;
    };
    state.automaticallyChecks = flag("automaticallyChecks", state.automaticallyChecks);
    state.automaticallyDownloads = flag("automaticallyDownloads", state.automaticallyDownloads);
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
    if (state.newestFeed.isValid())
        object.insert(QStringLiteral("newestFeed"), state.newestFeed.toUTC().toString(Qt::ISODate));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set before the rename, so the file is never readable by others.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(object).toJson());
    return file.commit();
}

}  // namespace tacta
