#pragma once

#include <QJsonObject>
#include <QString>

namespace tacta::test {

// A manifest with every required key; `press` maps slot names to file lists.
QJsonObject packManifestJson(const QString& id, const QString& name, const QString& type,
                             const QJsonObject& press = {});

// Creates `folder` and writes its "manifest.json".
void writePackFolder(const QString& folder, const QJsonObject& manifest);

}  // namespace tacta::test
