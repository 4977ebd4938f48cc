#pragma once

#include "app/AppState.h"
#include "model/PackCatalog.h"

#include "support/TempDir.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <memory>

namespace tacta::test {

struct FixturePack {
    QString id;
    QString name;
    QString type;  // "linear", "tactile", "clicky" or "fun"
    QString description = QStringLiteral("A test pack");
    QJsonObject mapping = {};  // fun packs: key code -> file
    QJsonArray sounds = {};    // fun packs: {file, name}
};

// A catalogue read from pack folders written on disk, and an application state
// whose profile operations look packs up in it.
class PackTestCatalog {
public:
    PackTestCatalog(const QList<FixturePack>& switches, const QList<FixturePack>& fun);

    PackCatalog& catalog() { return *m_catalog; }
    // Points the state's pack lookups at this catalogue.
    void attach(AppState& state);

private:
    TempDir m_dir;
    std::unique_ptr<PackCatalog> m_catalog;
};

// The packs most tests use: two switches (no clicky ones) and two fun packs.
QList<FixturePack> twoSwitches();
QList<FixturePack> twoFunPacks();

}  // namespace tacta::test
