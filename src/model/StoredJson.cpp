/*
 * Encodes, writes and reads back stored JSON documents. Loading goes from a size-limited file read
 * through an optional check of the raw bytes to parsing and the caller's acceptance test; a
 * failure at any of these steps sets the file aside, while a missing file just gives none.
 * JsonReader picks typed values out of one object and gathers failures in a single flag, so a
 * decoder can read its keys first and test ok() once at the end.
 */
#include "model/StoredJson.h"

#include "model/DataFolder.h"
#include "model/SetAside.h"
#include "platform/Log.h"
#include "platform/OwnEntry.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTimeZone>

#include <cmath>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tacta {

// Expects an array or an object: any other value goes through toObject() and is written as an
// empty object.
QByteArray encodeStoredJSON(const QJsonValue& document)
{
    // QJsonObject keeps its keys sorted, so the output is sorted at every level.
    QJsonDocument doc = document.isArray() ? QJsonDocument(document.toArray()) : QJsonDocument(document.toObject());
    return doc.toJson(QJsonDocument::Indented);
}

QByteArray encodeCompactStoredJSON(const QJsonValue& document)
{
    QJsonDocument doc = document.isArray() ? QJsonDocument(document.toArray()) : QJsonDocument(document.toObject());
    return doc.toJson(QJsonDocument::Compact);
}

QString encodeStoredDate(const QDateTime& date)
{
    // The Z is literal text, so the conversion to UTC has to come first.
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> decodeStoredDate(const QString& text)
{
    // ISODate also parses a bare date or a time without a zone. The length test asks for at least
    // the 20 characters of "2026-12-16T09:18:45Z", and a text without a zone comes back as local
    // time.
    QDateTime date = QDateTime::fromString(text, Qt::ISODate);
    // Internet date-time form only: a date, a time and a zone.
    if (!date.isValid() || text.size() < 20 || date.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    return date.toUTC();
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, int ownSteps)
{
    // Made private, written and synced beside the old file, then renamed over it.
    return writeOwnFile(path, bytes, ownSteps);
}

std::optional<QJsonValue> decodeStoredJSONValue(const QByteArray& bytes,
                                                const std::function<bool(const QJsonValue&)>& accepts)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return std::nullopt;
    QJsonValue value = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    // The header's templates do their decoding inside this callback and keep the result, so it
    // runs once per parsed document.
    if (!accepts(value))
        return std::nullopt;
    return value;
}

std::optional<QJsonValue> loadStoredJSONValue(const QString& path,
                                              const std::function<bool(const QJsonValue&)>& accepts, qint64 maxBytes,
                                              int ownSteps, const StoredBytesCheck& fitsShape)
{
    // Only the file name goes into the log message, not the folder.
    const QString name = QFileInfo(path).fileName();
    const FileBytes file = readRegularFile(path, maxBytes);
    if (file.status == FileBytes::Status::Missing)
        return std::nullopt;
    if (file.status == FileBytes::Status::Read && (!fitsShape || fitsShape(file.bytes))) {
        if (auto value = decodeStoredJSONValue(file.bytes, accepts))
            return value;
    }
    // An existing file we cannot read (also a pipe, a device or one far too
    // large to be ours) is set aside like one that does not decode, so that
    // the next write does not replace what the user had without a trace.
    qCCritical(lcApp, "Unreadable %s; using defaults", qUtf8Printable(name));
    setAside(path, ownSteps);
    return std::nullopt;
}

std::optional<qint64> jsonInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // The bounds are -2^63, which fits, and 2^63, which is one too many, hence < on one side and
    // >= on the other. The test must precede the cast, which is undefined outside the range. 3.0
    // passes, 3.5 does not.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
        return std::nullopt;
    return qint64(d);
}

// A value that is no object leaves m_object empty, so later reads still work and give their
// defaults while ok() stays false.
JsonReader::JsonReader(const QJsonValue& value)
{
    if (value.isObject())
        m_object = value.toObject();
    else
        m_ok = false;
}

bool JsonReader::has(const QString& key) const
{
    const auto it = m_object.constFind(key);
    return it != m_object.constEnd() && !it->isNull();
}

// The typed getters all read through here. Undefined stands for a missing key as well as for a
// wrong type; the wrong type clears m_ok in either case, the missing key only when required.
// Nothing sets m_ok back to true, so one bad key fails the document whatever is read after it.
QJsonValue JsonReader::valueFor(const QString& key, QJsonValue::Type expected, bool required)
{
    const auto it = m_object.constFind(key);
    if (it == m_object.constEnd() || it->isNull()) {
        if (required)
            m_ok = false;
        return QJsonValue(QJsonValue::Undefined);
    }
    if (it->type() != expected) {
        m_ok = false;
        return QJsonValue(QJsonValue::Undefined);
    }
    return *it;
}

// A value of the wrong type also yields the fallback, so only ok() tells it from a missing key.
bool JsonReader::boolean(const QString& key, bool fallback)
{
    const QJsonValue v = valueFor(key, QJsonValue::Bool, false);
    return v.isBool() ? v.toBool() : fallback;
}

double JsonReader::number(const QString& key, double fallback)
{
    const QJsonValue v = valueFor(key, QJsonValue::Double, false);
    return v.isDouble() ? v.toDouble() : fallback;
}

// 2.5 has the right JSON type and gets past valueFor(), so the failed conversion has to clear m_ok
// here.
std::optional<qint64> JsonReader::integerFor(const QString& key, bool required)
{
    const QJsonValue v = valueFor(key, QJsonValue::Double, required);
    if (!v.isDouble())
        return std::nullopt;
    const auto i = jsonInteger(v);
    if (!i)
        m_ok = false;
    return i;
}

qint64 JsonReader::integer(const QString& key, qint64 fallback)
{
    return integerFor(key, false).value_or(fallback);
}

std::optional<qint64> JsonReader::optionalInteger(const QString& key)
{
    return integerFor(key, false);
}

std::optional<qint64> JsonReader::requiredInteger(const QString& key)
{
    return integerFor(key, true);
}

QString JsonReader::string(const QString& key, const QString& fallback)
{
    const QJsonValue v = valueFor(key, QJsonValue::String, false);
    return v.isString() ? v.toString() : fallback;
}

// Missing, null and wrongly typed values all come back as an empty object; only the last clears
// m_ok.
QJsonObject JsonReader::objectAt(const QString& key)
{
    return valueFor(key, QJsonValue::Object, false).toObject();
}

// Checks the array itself; the types of its elements are left to the caller.
QJsonArray JsonReader::arrayAt(const QString& key)
{
    return valueFor(key, QJsonValue::Array, false).toArray();
}

std::optional<QString> JsonReader::optionalString(const QString& key)
{
    const QJsonValue v = valueFor(key, QJsonValue::String, false);
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

std::optional<double> JsonReader::optionalNumber(const QString& key)
{
    const QJsonValue v = valueFor(key, QJsonValue::Double, false);
    if (v.isDouble())
        return v.toDouble();
    return std::nullopt;
}

std::optional<bool> JsonReader::optionalBoolean(const QString& key)
{
    const QJsonValue v = valueFor(key, QJsonValue::Bool, false);
    if (v.isBool())
        return v.toBool();
    return std::nullopt;
}

// A string that is no valid date fails the document, unlike a missing key.
std::optional<QDateTime> JsonReader::optionalDate(const QString& key)
{
    const QJsonValue v = valueFor(key, QJsonValue::String, false);
    if (!v.isString())
        return std::nullopt;
    auto date = decodeStoredDate(v.toString());
    if (!date)
        m_ok = false;
    return date;
}

// Gives an empty string on failure, so ok() is what tells that from a stored empty string.
QString JsonReader::requiredString(const QString& key)
{
    return valueFor(key, QJsonValue::String, true).toString();
}

// Gives 0 on failure, so the result means something only while ok() holds.
double JsonReader::requiredNumber(const QString& key)
{
    return valueFor(key, QJsonValue::Double, true).toDouble();
}

}  // namespace tacta
