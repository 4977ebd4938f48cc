/*
 * Builds complete pack manifests in memory and writes them to disk, for tests that need pack
 * folders.
 */
#include "PackFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tacta::test {

// An empty press becomes a single R2 slot naming a.wav; no such sound file is written.
QJsonObject packManifestJson(const QString& id, const QString& name, const QString& type, const QJsonObject& press)
{
    return QJsonObject{
        {"id", id},
        {"name", name},
        {"type", type},
        {"description", "A test pack"},
        {"swatch", "336699"},
        {"source", QJsonObject{{"name", "Tacta tests"}, {"license", "CC0"}}},
        {"press", press.isEmpty() ? QJsonObject{{"R2", QJsonArray{"a.wav"}}} : press},
    };
}

void writePackFolder(const QString& folder, const QJsonObject& manifest)
{
    // A failed ASSERT returns from this function only, so the calling test carries on with the
    // failure recorded.
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath("manifest.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(manifest).toJson());
}

}  // namespace tacta::test
