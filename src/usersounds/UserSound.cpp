/*
 * Converts the user's sounds to and from their stored JSON, and holds the rules for their ids,
 * file names and millisecond values. Encoding and decoding share one set of keys. The list decoder
 * runs each entry through the single-sound decoder, then checks its id before accepting it, since
 * file names are built directly from ids.
 */
#include "usersounds/UserSound.h"

#include "model/StoredJson.h"
#include "platform/Log.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace tacta {

namespace {
// These keys are the stored format: renaming one makes existing files fail to decode or lose an
// optional value.
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kDurationMs = QStringLiteral("durationMs");
const QString kCreatedAt = QStringLiteral("createdAt");
const QString kSource = QStringLiteral("source");
const QString kTrimStartMs = QStringLiteral("trimStartMs");
const QString kTrimEndMs = QStringLiteral("trimEndMs");
const QString kSourceDurationMs = QStringLiteral("sourceDurationMs");
const QString kSchemaVersion = QStringLiteral("schemaVersion");
const QString kSounds = QStringLiteral("sounds");
}  // namespace

QString sourceText(UserSound::Source source)
{
    // Must stay the inverse of parseSource; a further source kind needs a text here and a case
    // there, or it would be saved as "imported".
    return source == UserSound::Source::Recorded ? QStringLiteral("recorded") : QStringLiteral("imported");
}

// Matches exactly, including case. An unknown text gives no value, which makes decodeUserSound
// reject the entry.
std::optional<UserSound::Source> parseSource(const QString& text)
{
    if (text == QLatin1String("recorded"))
        return UserSound::Source::Recorded;
    if (text == QLatin1String("imported"))
        return UserSound::Source::Imported;
    return std::nullopt;
}

QJsonObject encodeUserSound(const UserSound& sound)
{
    // JSON numbers are doubles, which hold whole milliseconds exactly up to 2^53.
    QJsonObject object{
        {kId, sound.id},
        {kName, sound.name},
        {kDurationMs, double(sound.durationMs)},
        {kCreatedAt, encodeStoredDate(sound.createdAt)},
        {kSource, sourceText(sound.source)},
    };
    // An absent value leaves its key out altogether, so decoding gives back an empty optional
    // rather than 0.
    if (sound.trimStartMs)
        object.insert(kTrimStartMs, double(*sound.trimStartMs));
    if (sound.trimEndMs)
        object.insert(kTrimEndMs, double(*sound.trimEndMs));
    if (sound.sourceDurationMs)
        object.insert(kSourceDurationMs, double(*sound.sourceDurationMs));
    return object;
}

std::optional<UserSound> decodeUserSound(const QJsonValue& value)
{
    // All fields are read first and judged together below, so no partly filled sound is ever
    // returned.
    JsonReader reader(value);
    UserSound sound;
    sound.id = reader.requiredString(kId);
    sound.name = reader.requiredString(kName);
    const auto duration = reader.requiredInteger(kDurationMs);
    // The date is read through the optional accessor, yet it is required: a missing one leaves
    // this empty and fails the entry below.
    const auto created = reader.has(kCreatedAt) ? reader.optionalDate(kCreatedAt) : std::nullopt;
    const auto source = parseSource(reader.requiredString(kSource));
    sound.trimStartMs = reader.optionalInteger(kTrimStartMs);
    sound.trimEndMs = reader.optionalInteger(kTrimEndMs);
    sound.sourceDurationMs = reader.optionalInteger(kSourceDurationMs);
    if (!reader.ok() || !duration || !created || !source)
        return std::nullopt;
    sound.durationMs = *duration;
    sound.createdAt = *created;
    sound.source = *source;
    return sound;
}

QJsonObject encodeUserSoundsFile(const QList<UserSound>& sounds)
{
    QJsonArray list;
    for (const UserSound& sound : sounds)
        list.append(encodeUserSound(sound));
    return QJsonObject{{kSchemaVersion, 1}, {kSounds, list}};
}

std::optional<UserSoundsFile> decodeUserSoundsFile(const QJsonValue& value)
{
    JsonReader reader(value);
    const auto version = reader.requiredInteger(kSchemaVersion);
    // Checked by hand so that a missing list is a fault, while an empty array is a valid file with
    // no sounds.
    if (!reader.has(kSounds) || !reader.object().value(kSounds).isArray())
        return std::nullopt;
    if (!reader.ok() || !version)
        return std::nullopt;

    UserSoundsFile file;
    // Kept as read and not compared with 1; encodeUserSoundsFile writes 1 regardless.
    file.schemaVersion = *version;
    for (const QJsonValue& item : reader.object().value(kSounds).toArray()) {
        auto sound = decodeUserSound(item);
        // One malformed entry rejects the whole list, so a caller never mistakes a partial list
        // for the full one.
        if (!sound)
            return std::nullopt;
        if (!isSoundId(sound->id)) {
            // Ids become file names; anything else could point outside the folder.
            qCWarning(lcApp, "Ignoring user sound with invalid id %s", qUtf8Printable(sound->id));
            continue;
        }
        file.sounds.append(std::move(*sound));
    }
    return file;
}

qint64 millisecondsFromSamples(qint64 sampleCount)
{
    // Exact integer arithmetic, so 24 samples (0.5 ms) rounds to 1.
    const qint64 scaled = sampleCount * 1000;
    const qint64 half = kUserSoundRate / 2;
    // Division truncates toward zero, so negatives are negated, rounded and negated back: 23
    // samples give 0, 24 give 1 and -24 give -1.
    return scaled >= 0 ? (scaled + half) / kUserSoundRate : -((-scaled + half) / kUserSoundRate);
}

qint64 millisecondsFromSeconds(double seconds)
{
    // Truncates where the sample conversion rounds: 1.2345 s gives 1234, while the same length as
    // 59256 samples gives 1235.
    const double ms = std::trunc(seconds * 1000.0);
    // Tested after the multiplication, so a product that overflows to infinity is caught along
    // with NaN.
    if (!std::isfinite(ms))
        return 0;
    // The bounds lie just inside the qint64 range, because converting a double beyond it is
    // undefined.
    return qint64(std::clamp(ms, -9.0e18, 9.0e18));
}

bool isSoundId(const QString& text)
{
    // Anchored with \A and \z because $ would also accept a trailing newline. The pattern is
    // compiled once, on first use.
    static const QRegularExpression pattern(QStringLiteral(
        "\\A[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\z"));
    return pattern.match(text).hasMatch();
}

QString makeSoundId()
{
    // Without braces, so the result passes isSoundId.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString processedFileName(const QString& id)
{
    return id + QStringLiteral(".wav");
}

QString sourceFileName(const QString& id)
{
    return id + QStringLiteral(".source.wav");
}

}  // namespace tacta
