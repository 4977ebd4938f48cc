#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tacta {

// Desktop entries are a few kilobytes; a larger file is not read.
inline constexpr qint64 kMaxDesktopEntryBytes = 1 << 20;

// The Exec key of a desktop entry: arguments quoted as the desktop entry format
// asks, '%' doubled so no argument is taken for a field code, and the result
// escaped as a string value. Round-trips exactly through parseExecValue.
QString encodeExecValue(const QStringList& argv);

// Reads an Exec value back into argv; none when it is malformed.
std::optional<QStringList> parseExecValue(const QString& value);

// A string value (TryExec's path, say): escaped so that it reads back as
// `text`, a space at either end as "\s", which readers that trim keep.
QString encodeStringValue(const QString& text);

// One "Key=value" from the [Desktop Entry] group of a file's text; none when absent.
std::optional<QString> desktopEntryValue(const QString& fileText, const QString& key);

}  // namespace tacta
