/*
 * Stateless helpers that turn a pack kind, the library filter or a profile's counts into the
 * words, colour names and pack lists to show.
 */
#include "ui/settings/SoundsTexts.h"

namespace tacta::settings {

QString packTypeName(PackType type)
{
    const QString raw = QString::fromLatin1(packTypeRawValue(type));
    return raw.left(1).toUpper() + raw.mid(1);
}

QString packTypeColor(PackType type)
{
    switch (type) {
    case PackType::linear: return QStringLiteral("blue");
    case PackType::tactile: return QStringLiteral("orange");
    case PackType::clicky: return QStringLiteral("purple");
    case PackType::fun: return QStringLiteral("pink");
    }
    // Reached only by a value outside the four kinds. Without a default label the compiler can
    // warn when a new kind has no case.
    return QStringLiteral("gray");
}

QString libraryHint(std::optional<PackType> filter)
{
    // An empty optional equals no kind, so "All" falls through to the switch hint.
    if (filter == PackType::fun)
        return QStringLiteral("Fun packs put sounds on Enter, Space and Backspace. Click again to take them off.");
    return QStringLiteral("Click a switch to use it for every key. ▶ plays it without switching.");
}

std::vector<PackInfo> visiblePacks(const std::vector<PackInfo>& switches, const std::vector<PackInfo>& fun,
                                   std::optional<PackType> filter)
{
    if (!filter)
        return switches;
    std::vector<PackInfo> out;
    for (const auto* list : {&switches, &fun})
        for (const PackInfo& pack : *list)
            if (pack.manifest.type == *filter)
                out.push_back(pack);
    return out;
}

std::optional<QString> profileLine(qsizetype profileCount, const QString& profileName, qsizetype ownSoundKeys)
{
    // One profile with 0 own keys gives none; one profile with 1 key, or two profiles with 0,
    // gives a line.
    if (profileCount < 2 && ownSoundKeys < 1)
        return std::nullopt;
    // The three-argument arg fills every place in one pass, so a profile name holding "%2" stays
    // as typed.
    return QStringLiteral("Profile \u201C%1\u201D \u00B7 %2 key%3 with their own sound")
        .arg(profileName, QString::number(ownSoundKeys), ownSoundKeys == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace tacta::settings
