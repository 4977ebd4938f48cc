/*
 * Holds the wording and the yes-or-no rules behind pack rows as free functions without state, so
 * the list models share one answer. Each works from the profile, manifest or ids passed in and
 * changes nothing. The help texts are put together by appendSentence(), and the test for a chosen
 * sound compares stored sound texts made by funSoundText().
 */
#include "ui/packs/PackRowRules.h"

#include "model/SoundRef.h"

namespace tacta::packs {

QString sectionTitle(PackType type)
{
    // A string_view need not end in a null character, so the size is passed along with the data.
    const std::string_view raw = packTypeRawValue(type);
    return QString::fromUtf8(raw.data(), qsizetype(raw.size())).toUpper();
}

bool isBaseSwitch(const Profile& active, const std::string& packId)
{
    return active.basePack == QString::fromStdString(packId);
}

QString appendSentence(const QString& description, const QString& sentence)
{
    // Trimmed first so that the last character is the real ending; the empty case must return
    // before back() is called. "Soft click" gains ". " before the sentence, while "Loud! " gains
    // just a space.
    const QString text = description.trimmed();
    if (text.isEmpty())
        return sentence;
    static const QString kEnds = QStringLiteral(".!?…");
    const bool ended = kEnds.contains(text.back());
    return text + (ended ? QStringLiteral(" ") : QStringLiteral(". ")) + sentence;
}

QString switchRowHelp(const PackManifest& manifest, bool isBase)
{
    const QString description = QString::fromStdString(manifest.description);
    if (!isBase)
        return description;
    return appendSentence(description, QStringLiteral("This is your base switch; pick another to change it."));
}

bool isFunPackOn(const Profile& active, const std::optional<PackInfo>& catalogued)
{
    // The empty optional is tested first; a pack the catalogue lacks counts as off.
    return catalogued && active.hasFunPack(*catalogued);
}

QString funRowHelp(const PackManifest& manifest, bool on)
{
    // For a pack that is on, the description gives way to how to take it off.
    if (on)
        return QStringLiteral("Click again to take it off Enter, Space and Backspace");
    return appendSentence(QString::fromStdString(manifest.description),
                          QStringLiteral("Click to put it on Enter, Space and Backspace."));
}

QString funRowDescription(const PackManifest& manifest, bool on)
{
    if (on)
        return QStringLiteral("On Enter, Space and Backspace; choose it again to take it off");
    return appendSentence(QString::fromStdString(manifest.description),
                          QStringLiteral("Choose it to put it on Enter, Space and Backspace."));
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
    // One key without an override, or with another press sound, settles it as not chosen.
    for (const std::uint16_t code : codes) {
        const std::optional<KeyOverride> found = active.override(code);
        if (!found || found->press != wanted)
            return false;
    }
    return true;
}

}  // namespace tacta::packs
