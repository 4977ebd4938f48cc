#pragma once

#include <QString>

#include <optional>

namespace tacta::MySoundsTexts {

// "0.84 s"
QString duration(qint64 durationMs);
// "on 1 key", "on 3 keys"; none for no key.
std::optional<QString> keyTag(int keys);
// "1 sound", "4 sounds"
QString soundCount(int sounds);
// "Recording… 2.4 s"
QString recordingTime(double seconds);
// The delete confirmation: its title and what it warns about.
QString deleteTitle(const QString& name);
QString deleteMessage(int keys);
// The assign menu's help text for the active profile.
QString assignHelp(const QString& profileName);

}  // namespace tacta::MySoundsTexts
