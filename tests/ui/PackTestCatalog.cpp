/*
 * Writes small pack folders into a temporary directory and opens a real PackCatalog on it, so
 * tests read manifests from disk instead of using a fake. The constructor puts switches under
 * Packs and fun packs under FunPacks, each in a folder named by its id. A test that needs profile
 * operations to find these packs then calls attach on its state.
 */
#include "ui/PackTestCatalog.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tacta::test {

namespace {

void writePack(const QString& folder, const FixturePack& pack)
{
    // Swatch, source and press list are the same for each pack, so tests can expect the swatch
    // "#336699" whichever switch they pick.
    QJsonObject manifest{
        {"id", pack.id},
        {"name", pack.name},
        {"type", pack.type},
        {"description", pack.description},
        {"swatch", "#336699"},
        {"source", QJsonObject{{"name", "Tacta tests"}, {"license", "CC0"}}},
        {"press", QJsonObject{{"R2", QJsonArray{"a.wav"}}}},
    };
    // Empty values leave the key out of the manifest altogether, rather than writing an empty
    // object or array.
    if (!pack.mapping.isEmpty())
        manifest.insert("defaultMapping", pack.mapping);
    if (!pack.sounds.isEmpty())
        manifest.insert("sounds", pack.sounds);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath("manifest.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(manifest).toJson());
}

}  // namespace

PackTestCatalog::PackTestCatalog(const QList<FixturePack>& switches, const QList<FixturePack>& fun)
{
    for (const FixturePack& pack : switches)
        writePack(m_dir.file("Packs/" + pack.id), pack);
    for (const FixturePack& pack : fun)
        writePack(m_dir.file("FunPacks/" + pack.id), pack);
    // Built last, so that the folders are on disk before the catalogue is given their path.
    m_catalog = std::make_unique<PackCatalog>(m_dir.path());
}

void PackTestCatalog::attach(AppState& state)
{
    // The lookup keeps a plain pointer, so this object must outlive any use of the state's lookup.
    // Declare it before the state in a test.
    PackCatalog* catalog = m_catalog.get();
    state.setPackLookup([catalog](const QString& id) { return catalog->pack(id.toStdString()); });
}

QList<FixturePack> twoSwitches()
{
    return {{"cream", "Cream", "linear", "Smooth and deep"}, {"holypanda", "Holy Panda", "tactile", "A round bump"}};
}

QList<FixturePack> twoFunPacks()
{
    return {
        {"bubbles", "Bubbles", "fun", "Pops and fizz",
         QJsonObject{{"36", "pop.wav"}, {"49", "blub.wav"}, {"51", "fizz.wav"}},
         QJsonArray{QJsonObject{{"file", "pop.wav"}, {"name", "Pop"}},
                    QJsonObject{{"file", "blub.wav"}, {"name", "Blub"}},
                    QJsonObject{{"file", "fizz.wav"}, {"name", "Fizz"}}}},
        {"typewriter", "Typewriter", "fun", "Bell and carriage", QJsonObject{{"36", "bell.wav"}}, QJsonArray{}},
    };
}

}  // namespace tacta::test
