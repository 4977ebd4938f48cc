#include "ui/packs/PackRowRules.h"

#include "model/SoundRef.h"

namespace tacta::packs {

QString sectionTitle(PackType type)
{
    const std::string_view raw = packTypeRawValue(type);
    return QString::fromUtf8(raw.data(), qsizetype(raw.size())).toUpper();
}

bool isBaseSwitch(const Profile& active, const std::string& packId)
{
    return active.basePack == QString::fromStdString(packId);
}

QString switchRowHelp(const PackManifest& manifest, bool isBase)
{
    QString help = QString::fromStdString(manifest.description);
    if (isBase)
        help += QStringLiteral(". This is your base switch; pick another to change it.");
    return help;
}

bool isFunPackOn(const Profile& active, const std::optional<PackInfo>& catalogued)
{
    return catalogued && active.hasFunPack(*catalogued);
}

QString funRowHelp(const PackManifest& manifest, bool on)
{
    if (on)
        return QStringLiteral("Click again to take it off Return, Space and Backspace");
    return QString::fromStdString(manifest.description)
           + QStringLiteral(". Click to put it on Return, Space and Backspace.");
}

QString funSoundText(const std::string& packId, const std::string& file)
{
    return SoundRef::fun(QString::fromStdString(packId), QString::fromStdString(file)).string();
}

bool isFunSoundChosen(const Profile& active, const QList<std::uint16_t>& codes, const std::string& packId,
                      const std::string& file)
{
    // With no key selected there is nothing to be chosen for.
    if (codes.isEmpty())
        return false;
    const QString wanted = funSoundText(packId, file);
    for (const std::uint16_t code : codes) {
        const std::optional<KeyOverride> found = active.override(code);
        if (!found || found->press != wanted)
            return false;
    }
    return true;
}

}  // namespace tacta::packs
