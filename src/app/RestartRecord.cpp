/*
 * Formats and reads back one number under a key in a small INI text, giving no value when reading
 * or parsing fails.
 */
#include "app/RestartRecord.h"

#include "platform/RegularFile.h"

#include <QList>

#include <cmath>

namespace tacta {

std::optional<double> restartRecordValue(const QByteArray& ini, const QByteArray& key)
{
    // Starts true so that keys before any section header count.
    bool inGeneral = true;
    for (QByteArray line : ini.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            inGeneral = line == "[General]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inGeneral || equals < 0 || line.left(equals).trimmed() != key)
            continue;
        bool ok = false;
        const double value = line.mid(equals + 1).trimmed().toDouble(&ok);
        if (ok && std::isfinite(value))
            return value;
        // The first matching key decides: a malformed or infinite value ends the search, even if a
        // later line is valid.
        return std::nullopt;
    }
    return std::nullopt;
}

QByteArray restartRecordText(const QByteArray& key, double seconds)
{
    // Fixed notation avoids an exponent; 1.5 is stored as 1.500.
    return "[General]\n" + key + '=' + QByteArray::number(seconds, 'f', 3) + '\n';
}

std::optional<double> readRestartRecord(const QString& path, const QByteArray& key)
{
    const FileBytes file = readRegularFile(path, kMaxRestartRecordBytes);
    if (file.status != FileBytes::Status::Read)
        return std::nullopt;
    return restartRecordValue(file.bytes, key);
}

}  // namespace tacta
