/*
 * Turns a profile's overrides into what the drawn keyboard shows: badges, help texts and the
 * accent colour. The badge and help maps walk the same overrides and are both keyed by the code
 * from overrideCode, so their entries can be matched. The functions keep no state; results follow
 * from the arguments.
 */
#include "ui/keyboard/KeyBadges.h"

#include "model/KeyLayout.h"
#include "model/SoundRef.h"

namespace tacta {

QString badgeKindName(KeyBadge::Kind kind)
{
    switch (kind) {
    case KeyBadge::Kind::Pack: return QStringLiteral("pack");
    case KeyBadge::Kind::Fun: return QStringLiteral("fun");
    case KeyBadge::Kind::Mine: return QStringLiteral("mine");
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn when a
    // new kind is not handled.
    return {};
}

std::optional<std::uint16_t> overrideCode(const QString& keyText)
{
    if (keyText.isEmpty())
        return std::nullopt;
    return parseKeyCodeText(keyText);
}

QMap<std::uint16_t, KeyBadge> keyBadges(const Profile& profile, const SoundContext& context)
{
    QMap<std::uint16_t, KeyBadge> badges;
    for (auto it = profile.overrides.cbegin(); it != profile.overrides.cend(); ++it) {
        const std::optional<std::uint16_t> code = overrideCode(it.key());
        if (!code)
            continue;
        const std::optional<SoundRef> ref = SoundRef::parse(it.value().press);
        if (!ref)
            continue;
        switch (ref->kind()) {
        case SoundRef::Kind::Pack:
            // Inserting replaces, so if two key texts give the same code, the one iterated last
            // keeps the badge.
            badges.insert(*code, {KeyBadge::Kind::Pack, packSwatch(ref->packId(), context)});
            break;
        case SoundRef::Kind::Fun:
            badges.insert(*code, {KeyBadge::Kind::Fun, {}});
            break;
        case SoundRef::Kind::User:
            badges.insert(*code, {KeyBadge::Kind::Mine, {}});
            break;
        }
    }
    return badges;
}

QMap<std::uint16_t, QString> keyBadgeHelp(const Profile& profile, const SoundContext& context)
{
    QMap<std::uint16_t, QString> help;
    for (auto it = profile.overrides.cbegin(); it != profile.overrides.cend(); ++it) {
        const std::optional<std::uint16_t> code = overrideCode(it.key());
        if (!code)
            continue;
        // The press text is not parsed here, so a key can have help without having a badge.
        help.insert(*code, LayoutKey::name(*code) + QStringLiteral(": ")
                               + soundName(it.value().press, profile, context));
    }
    return help;
}

QString accentHex(const Profile& profile, const SoundContext& context)
{
    return packSwatch(profile.basePack, context);
}

bool showsOtherSwitch(const Profile& profile)
{
    for (const KeyOverride& entry : profile.overrides) {
        const std::optional<SoundRef> ref = SoundRef::parse(entry.press);
        // One pack reference settles the answer, so the loop stops there.
        if (ref && ref->isPack())
            return true;
    }
    return false;
}

QSet<std::uint16_t> tappedSelection(const QSet<std::uint16_t>& selected, std::uint16_t code, bool shift)
{
    if (!shift)
        return {code};
    QSet<std::uint16_t> next = selected;
    // remove() reports whether the code was there, which makes this a toggle: with {4, 5}, Shift
    // on 5 gives {4} and Shift on 7 gives {4, 5, 7}. Shift on the only selected key leaves nothing
    // selected.
    if (!next.remove(code))
        next.insert(code);
    return next;
}

}  // namespace tacta
