#pragma once

#include "model/PackInfo.h"
#include "model/Profile.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace tacta {

// What naming a key's sound needs to know besides the profile: the pack
// catalogue and the user's own sounds. Views fill it from the live state.
struct SoundContext {
    std::function<std::optional<PackInfo>(const QString& packId)> pack;
    std::function<std::optional<QString>(const QString& soundId)> userSoundName;

    std::optional<PackInfo> findPack(const QString& id) const { return pack ? pack(id) : std::nullopt; }
};

// The display name of a key's sound, given the press text of its override
// (none for a key without one) and the profile it belongs to.
QString soundName(const std::optional<QString>& press, const Profile& profile, const SoundContext& context);

// The swatch of a pack, or the grey every unknown pack is drawn in.
QString packSwatch(const QString& packId, const SoundContext& context);
inline const QString kUnknownSwatch = QStringLiteral("#888888");

// The override of each code, in the codes' order (none for a key without one).
QList<std::optional<KeyOverride>> overridesOf(const Profile& profile, const QList<std::uint16_t>& codes);

// The sound title of a selection: the common name, else "Mixed sounds".
QString ownSoundTitle(const QList<std::optional<KeyOverride>>& overrides, const Profile& profile,
                      const SoundContext& context);

// Where the selected keys' sound comes from, in one line.
QString statusLine(const QList<std::uint16_t>& codes, const QList<std::optional<KeyOverride>>& overrides);

// The name of the row a key belongs to, as the status line shows it.
QString rowName(std::uint16_t code);

// The volume the panel shows: the first present override's, else 1.
double shownVolume(const QList<std::optional<KeyOverride>>& overrides);
// "125%": the volume in percent, halves rounded away from zero.
QString volumeText(double volume);

// Which list of the key-sound panel suits the selection: "Mine" when every
// key plays a user sound, "Fun" when every key plays a fun sound, none otherwise.
std::optional<QString> suitedSource(const QList<std::optional<KeyOverride>>& overrides);

}  // namespace tacta
