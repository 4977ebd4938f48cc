#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace tacta {

// The persisted settings document, "settings.json". Every key may be missing
// from the file and then reads as the default given here.
struct Settings {
    qint64 schemaVersion = 1;
    bool enabled = true;
    double volume = 0.7;                      // 0 to 1
    QString activeProfileId = QStringLiteral("default");
    QString activePackId = QStringLiteral("holypanda");
    bool keyUpSounds = true;
    double stereoWidth = 0.7;                 // 0 to 1
    bool keepAudioReady = false;
    bool launchAtLogin = false;
    bool showKeyCount = true;
    QStringList muteInApps;                   // application ids
    bool muteOnCall = false;
    std::optional<QString> outputDeviceUID;   // none: the system default output
    bool hasCompletedOnboarding = false;
    std::optional<QString> lastSeenVersion;

    bool operator==(const Settings&) const = default;

    // Absent or null keys take their defaults, volume and stereoWidth are
    // clamped to 0...1, schemaVersion below 1 reads as 1. A value of the wrong
    // JSON type fails the whole document (none).
    static std::optional<Settings> fromJson(const QJsonValue& json);
    // All thirteen non-optional keys always; the two optional ones only when set.
    QJsonObject toJson() const;
};

}  // namespace tacta
