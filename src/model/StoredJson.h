#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>

namespace tacta {

// The one encoding of stored documents: pretty-printed, keys sorted.
QByteArray encodeStoredJSON(const QJsonValue& document);

// The same without whitespace, for documents that grow with use (statistics):
// the indentation alone would take a large one past its bound.
QByteArray encodeCompactStoredJSON(const QJsonValue& document);

// Dates in stored documents: "2026-12-16T09:18:45Z" (whole seconds, UTC).
QString encodeStoredDate(const QDateTime& date);
std::optional<QDateTime> decodeStoredDate(const QString& text);

// Writes the bytes whole and atomically, creating the folder first.
// Returns false (and leaves any old file untouched) when the write fails.
// The last `ownSteps` components of the path are Tacta's own and never
// followed as links (platform/OwnEntry.h): a link in the file's place is
// replaced, one in place of a Tacta folder holding it fails the write.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, int ownSteps = 1);

// Decodes the bytes of a stored document; none when they are no JSON document
// or `accepts` refuses the value. Logs nothing.
std::optional<QJsonValue> decodeStoredJSONValue(const QByteArray& bytes,
                                                const std::function<bool(const QJsonValue&)>& accepts);

template <typename T>
std::optional<T> decodeStoredJSON(const QByteArray& bytes,
                                  const std::function<std::optional<T>(const QJsonValue&)>& decode)
{
    std::optional<T> result;
    decodeStoredJSONValue(bytes, [&](const QJsonValue& value) {
        result = decode(value);
        return result.has_value();
    });
    return result;
}

// What each kind of stored document can honestly hold, in bytes. Parsing
// costs time and several times the document's size in memory, so a file
// past its kind's bound is refused before it is parsed.
inline constexpr qint64 kMaxSettingsBytes = 256 * 1024;    // settings, with a long list of muted apps
inline constexpr qint64 kMaxProfileBytes = 256 * 1024;     // one profile: a sound on each of 128 keys
inline constexpr qint64 kMaxShortcutBytes = 4 * 1024;      // one key combination
inline constexpr qint64 kMaxSoundIndexBytes = 1024 * 1024; // thousands of the user's sounds

// Looks at a document's bytes before they are parsed: false refuses them.
using StoredBytesCheck = std::function<bool(QByteArrayView)>;

// Reads a stored document. Gives none, logging nothing, when the file does not
// exist. When it exists but cannot be read (a FIFO, a device, over
// `maxBytes`), its bytes fail `fitsShape` (when given), or it does not decode, it is logged
// as unreadable and moved to a set-aside of its own (SetAside.h, so the next
// write cannot silently replace it), and none is given. `decode` gives none for a document
// of the wrong shape.
// Setting aside never acts through a link among the last `ownSteps` components.
std::optional<QJsonValue> loadStoredJSONValue(const QString& path,
                                              const std::function<bool(const QJsonValue&)>& accepts, qint64 maxBytes,
                                              int ownSteps = 1, const StoredBytesCheck& fitsShape = {});

template <typename T>
std::optional<T> loadStoredJSON(const QString& path,
                                const std::function<std::optional<T>(const QJsonValue&)>& decode, qint64 maxBytes,
                                int ownSteps = 1, const StoredBytesCheck& fitsShape = {})
{
    std::optional<T> result;
    loadStoredJSONValue(
        path,
        [&](const QJsonValue& value) {
            result = decode(value);
            return result.has_value();
        },
        maxBytes, ownSteps, fitsShape);
    return result;
}

// Strict reading of one JSON object: a missing key (or null) reads as the
// default; a value of the wrong JSON type fails the whole document.
class JsonReader {
public:
    explicit JsonReader(const QJsonValue& value);

    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }
    const QJsonObject& object() const { return m_object; }
    bool has(const QString& key) const;  // present and not null

    bool boolean(const QString& key, bool fallback);
    double number(const QString& key, double fallback);
    // A number with no fractional part that fits the type.
    qint64 integer(const QString& key, qint64 fallback);
    QString string(const QString& key, const QString& fallback = {});
    QJsonObject objectAt(const QString& key);
    QJsonArray arrayAt(const QString& key);
    std::optional<QString> optionalString(const QString& key);
    std::optional<double> optionalNumber(const QString& key);
    std::optional<bool> optionalBoolean(const QString& key);
    std::optional<qint64> optionalInteger(const QString& key);
    std::optional<QDateTime> optionalDate(const QString& key);

    // Required keys: missing or null fails the document.
    QString requiredString(const QString& key);
    double requiredNumber(const QString& key);
    std::optional<qint64> requiredInteger(const QString& key);

private:
    QJsonValue valueFor(const QString& key, QJsonValue::Type expected, bool required);
    std::optional<qint64> integerFor(const QString& key, bool required);

    QJsonObject m_object;
    bool m_ok = true;
};

// A JSON number as an integer: no fraction and within the 64-bit range.
std::optional<qint64> jsonInteger(const QJsonValue& value);

}  // namespace tacta
