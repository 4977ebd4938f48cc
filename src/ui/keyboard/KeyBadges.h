#pragma once

#include "ui/keyboard/SoundNaming.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <cstdint>

namespace tacta {

// The marker of a key with its own sound.
struct KeyBadge {
    enum class Kind { Pack, Fun, Mine };
    Kind kind = Kind::Fun;
    QString swatch;  // only for Pack: the other switch's colour

    friend bool operator==(const KeyBadge&, const KeyBadge&) = default;
};

// "pack", "fun", "mine": the names the drawn keyboard reads.
QString badgeKindName(KeyBadge::Kind kind);

// The key code an override is stored under; none for any text that is no
// unsigned 16-bit decimal number.
std::optional<std::uint16_t> overrideCode(const QString& keyText);

// A badge for every override of the profile whose key and press text parse.
QMap<std::uint16_t, KeyBadge> keyBadges(const Profile& profile, const SoundContext& context);
// "<key name>: <sound name>" for every override whose key parses.
QMap<std::uint16_t, QString> keyBadgeHelp(const Profile& profile, const SoundContext& context);
// The colour of the accent caps: the base pack's swatch.
QString accentHex(const Profile& profile, const SoundContext& context);
// True when a key of the profile plays another switch pack.
bool showsOtherSwitch(const Profile& profile);

// The selection after a click: Shift toggles the key, a plain click selects only it.
QSet<std::uint16_t> tappedSelection(const QSet<std::uint16_t>& selected, std::uint16_t code, bool shift);

}  // namespace tacta
