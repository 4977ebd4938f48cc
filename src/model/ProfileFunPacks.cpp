/*
 * Puts a pack's default key mapping into a profile's overrides, removes the overrides that match
 * it, and tells whether every entry is matched. All three go through forEachMapped, which turns
 * each mapped file into the text of a fun sound reference; comparing that text is how an override
 * is recognised as the pack's. A manifest without a mapping changes nothing.
 */
#include "model/PackInfo.h"
#include "model/PackManifest.h"
#include "model/Profile.h"

namespace tacta {

namespace {

// Calls `visit(key text, press text)` for each entry of the pack's mapping.
template <typename Visit>
void forEachMapped(const PackManifest& manifest, Visit visit)
{
    if (!manifest.defaultMapping)
        return;
    const QString packId = QString::fromStdString(manifest.id);
    for (const auto& [key, file] : *manifest.defaultMapping)
        visit(QString::fromStdString(key), SoundRef::fun(packId, QString::fromStdString(file)).string());
}

}  // namespace

void Profile::applyFunPack(const PackManifest& manifest)
{
    forEachMapped(manifest, [this](const QString& key, const QString& press) {
        // Key text that does not parse is skipped. An override already on the key is replaced and
        // not remembered, so removing the pack later does not bring it back.
        if (const auto code = parseKeyCodeText(key))
            overrides.insert(keyText(*code), KeyOverride{press, ReleaseSetting::none(), 1.0});
    });
}

void Profile::removeFunPack(const PackManifest& manifest)
{
    // Keys the user has since given another sound stay.
    forEachMapped(manifest, [this](const QString& key, const QString& press) {
        const auto it = overrides.constFind(key);
        if (it != overrides.constEnd() && it->press == press)
            overrides.erase(it);
    });
}

bool Profile::hasFunPack(const PackManifest& manifest) const
{
    // Without this check `all` would stay true for an empty mapping, and a pack with nothing to
    // apply would count as applied.
    if (!manifest.defaultMapping || manifest.defaultMapping->empty())
        return false;
    bool all = true;
    forEachMapped(manifest, [&](const QString& key, const QString& press) {
        const auto it = overrides.constFind(key);
        all = all && it != overrides.constEnd() && it->press == press;
    });
    return all;
}

void Profile::applyFunPack(const PackInfo& pack)
{
    applyFunPack(pack.manifest);
}

void Profile::removeFunPack(const PackInfo& pack)
{
    removeFunPack(pack.manifest);
}

bool Profile::hasFunPack(const PackInfo& pack) const
{
    return hasFunPack(pack.manifest);
}

}  // namespace tacta
