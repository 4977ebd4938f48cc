#pragma once

#include "model/KeyOverride.h"
#include "model/KeySource.h"
#include "model/SoundRef.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

namespace tacta {

struct PackManifest;
struct PackInfo;

// A named setup of the keyboard's sound: one base switch pack for every key
// and per-key overrides, keyed by the key code written in decimal. Values
// only; the profile store reads and writes the files.
struct Profile {
    QString id;        // also the file name without ".json"
    QString name;
    QString basePack;
    QMap<QString, KeyOverride> overrides;

    bool operator==(const Profile&) const = default;

    // The profile used when none is stored: id "default", name "Default".
    static Profile makeDefault(const QString& basePack);

    // The text every lookup uses: plain decimal, no sign, no leading zeros.
    static QString keyText(std::uint16_t code) { return QString::number(code); }

    // "id" is required; "name" defaults to the id, "basePack" to "holypanda";
    // override keys that are not a decimal number below 128 are dropped. A
    // bad override or a value of the wrong JSON type gives none.
    static std::optional<Profile> fromJson(const QJsonValue& json);
    QJsonObject toJson() const;

    // The override stored under the code's plain decimal text, or none.
    std::optional<KeyOverride> override(std::uint16_t code) const;
    // Where the key's release sound comes from.
    KeySource releaseSource(std::uint16_t code) const;

    // Puts the fun pack's mapped sounds on their keys (release none, volume 1).
    void applyFunPack(const PackManifest& manifest);
    void applyFunPack(const PackInfo& pack);
    // Takes off the mapped keys that still carry the pack's sound.
    void removeFunPack(const PackManifest& manifest);
    void removeFunPack(const PackInfo& pack);
    // True when the mapping is not empty and every mapped key carries its sound.
    bool hasFunPack(const PackManifest& manifest) const;
    bool hasFunPack(const PackInfo& pack) const;

    // Gives each key the sound (release none), keeping each key's volume.
    void setKeySound(const QList<std::uint16_t>& codes, const SoundRef& ref);

    // A copy without the keys that press the user sound, and with releases
    // of that sound turned to none.
    Profile removingUserSound(const QString& soundId) const;

    // A new id made from the name: lower case, letters and numbers of any
    // script joined by "-", at most 40 characters, then "-2", "-3"... while taken.
    static QString makeId(const QString& name, const QSet<QString>& taken);
    // The first problem with a profile name, or none. `except` is the id of
    // the profile being renamed.
    static std::optional<QString> nameProblem(const QString& name, const QList<Profile>& profiles,
                                              const std::optional<QString>& except = std::nullopt);
    static constexpr int kNameLimit = 30;

    // "default" first, then by name in the locale's order (case-insensitive,
    // numbers by value); stable.
    static void sortProfiles(QList<Profile>& profiles, const QLocale& locale = QLocale());
};

// The unsigned 16-bit parse the profile file's key filter uses: ASCII digits
// after at most one "+" ("-" only for zero), at most 65535.
std::optional<std::uint16_t> parseKeyCodeText(QStringView text);

}  // namespace tacta
