/*
 * Converts the settings document between JSON and the Settings struct. Reading takes each key
 * through one JsonReader, which notes type errors along the way, and the result is given out only
 * if none occurred. Writing builds a new object from the struct alone, so keys this code does not
 * know are not carried over. A new setting therefore has to be added to both functions under the
 * same key.
 */
#include "model/Settings.h"

#include "model/StoredJson.h"

#include <QJsonArray>

#include <algorithm>

namespace tacta {

namespace {
// Out-of-range numbers are corrected, not refused: a volume of 1.4 reads as 1.0 and -0.2 as 0.0.
double clampUnit(double value)
{
    return std::clamp(value, 0.0, 1.0);
}
}  // namespace

std::optional<Settings> Settings::fromJson(const QJsonValue& json)
{
    JsonReader r(json);
    // An untouched instance supplies the fallbacks, so the defaults are written down only in the
    // struct.
    const Settings d;
    Settings s;
    s.schemaVersion = std::max<qint64>(1, r.integer(QStringLiteral("schemaVersion"), d.schemaVersion));
    s.enabled = r.boolean(QStringLiteral("enabled"), d.enabled);
    s.volume = clampUnit(r.number(QStringLiteral("volume"), d.volume));
    s.activeProfileId = r.string(QStringLiteral("activeProfileId"), d.activeProfileId);
    s.activePackId = r.string(QStringLiteral("activePackId"), d.activePackId);
    s.keyUpSounds = r.boolean(QStringLiteral("keyUpSounds"), d.keyUpSounds);
    s.stereoWidth = clampUnit(r.number(QStringLiteral("stereoWidth"), d.stereoWidth));
    s.keepAudioReady = r.boolean(QStringLiteral("keepAudioReady"), d.keepAudioReady);
    s.launchAtLogin = r.boolean(QStringLiteral("launchAtLogin"), d.launchAtLogin);
    s.showKeyCount = r.boolean(QStringLiteral("showKeyCount"), d.showKeyCount);
    const QJsonArray apps = r.arrayAt(QStringLiteral("muteInApps"));
    for (const QJsonValue& app : apps) {
        // One entry that is not a string fails the whole document instead of being dropped, since
        // a shortened list would silently unmute an application. Order and duplicates are kept as
        // stored.
        if (!app.isString())
            return std::nullopt;
        s.muteInApps.append(app.toString());
    }
    s.muteOnCall = r.boolean(QStringLiteral("muteOnCall"), d.muteOnCall);
    s.outputDeviceUID = r.optionalString(QStringLiteral("outputDeviceUID"));
    s.hasCompletedOnboarding = r.boolean(QStringLiteral("hasCompletedOnboarding"), d.hasCompletedOnboarding);
    s.lastSeenVersion = r.optionalString(QStringLiteral("lastSeenVersion"));
    // Checked once, after the last read, so that an error at any key is seen. Keys read after this
    // point would escape the check.
    if (!r.ok())
        return std::nullopt;
    return s;
}

QJsonObject Settings::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("schemaVersion"), QJsonValue(schemaVersion));
    o.insert(QStringLiteral("enabled"), enabled);
    o.insert(QStringLiteral("volume"), volume);
    o.insert(QStringLiteral("activeProfileId"), activeProfileId);
    o.insert(QStringLiteral("activePackId"), activePackId);
    o.insert(QStringLiteral("keyUpSounds"), keyUpSounds);
    o.insert(QStringLiteral("stereoWidth"), stereoWidth);
    o.insert(QStringLiteral("keepAudioReady"), keepAudioReady);
    o.insert(QStringLiteral("launchAtLogin"), launchAtLogin);
    o.insert(QStringLiteral("showKeyCount"), showKeyCount);
    o.insert(QStringLiteral("muteInApps"), QJsonArray::fromStringList(muteInApps));
    o.insert(QStringLiteral("muteOnCall"), muteOnCall);
    // An unset value leaves its key out, and reading a missing key gives none again, so the two
    // states survive a round trip.
    if (outputDeviceUID)
        o.insert(QStringLiteral("outputDeviceUID"), *outputDeviceUID);
    o.insert(QStringLiteral("hasCompletedOnboarding"), hasCompletedOnboarding);
    if (lastSeenVersion)
        o.insert(QStringLiteral("lastSeenVersion"), *lastSeenVersion);
    return o;
}

}  // namespace tacta
