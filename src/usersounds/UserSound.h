#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tacta {

// One of the user's own sounds. Its files live in the "UserSounds" folder as
// "<id>.wav" (what keys play) and "<id>.source.wav" (the untouched source).
struct UserSound {
    enum class Source { Recorded, Imported };

    QString id;
    QString name;
    qint64 durationMs = 0;
    QDateTime createdAt;
    Source source = Source::Imported;
    std::optional<qint64> trimStartMs;
    std::optional<qint64> trimEndMs;
    std::optional<qint64> sourceDurationMs;

    friend bool operator==(const UserSound&, const UserSound&) = default;
};

// "recorded" / "imported".
QString sourceText(UserSound::Source source);
std::optional<UserSound::Source> parseSource(const QString& text);

// The root of "user-sounds.json".
struct UserSoundsFile {
    qint64 schemaVersion = 1;
    QList<UserSound> sounds;

    friend bool operator==(const UserSoundsFile&, const UserSoundsFile&) = default;
};

QJsonObject encodeUserSound(const UserSound& sound);
std::optional<UserSound> decodeUserSound(const QJsonValue& value);

// Always writes schema version 1.
QJsonObject encodeUserSoundsFile(const QList<UserSound>& sounds);
// Any schema version is read. A sound whose id is not a UUID is left out
// (ids become file names); any other fault fails the whole document.
std::optional<UserSoundsFile> decodeUserSoundsFile(const QJsonValue& value);

// Every millisecond value uses this rate, whatever a file says.
inline constexpr qint64 kUserSoundRate = 48000;

// Sample count at 48 kHz to milliseconds, halves rounded away from zero.
qint64 millisecondsFromSamples(qint64 sampleCount);
// A trim position in seconds to milliseconds, truncated toward zero.
qint64 millisecondsFromSeconds(double seconds);

// True for the 8-4-4-4-12 hexadecimal form, in either case.
bool isSoundId(const QString& text);

// A new id: a random UUID in upper case.
QString makeSoundId();

// The file names a sound owns inside its folder.
QString processedFileName(const QString& id);
QString sourceFileName(const QString& id);

}  // namespace tacta
