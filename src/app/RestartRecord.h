#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tacta {

// The record of the last automatic relaunch is a few bytes; anything larger
// is not ours.
inline constexpr qint64 kMaxRestartRecordBytes = 4096;

// The seconds since 1970 stored under `key` in the INI text (its [General]
// section, or before any section); none when absent or not a number.
std::optional<double> restartRecordValue(const QByteArray& ini, const QByteArray& key);

// The INI text that stores `seconds` under `key`.
QByteArray restartRecordText(const QByteArray& key, double seconds);

// Reads `key` from the file through the bounded regular-file reader: a pipe,
// a device, a huge or an unreadable file reads as none, at once.
std::optional<double> readRestartRecord(const QString& path, const QByteArray& key);

}  // namespace tacta
