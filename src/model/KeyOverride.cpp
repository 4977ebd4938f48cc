/*
 * Converts a key's override to and from JSON, with both directions sharing the same field names.
 * Reading collects failures in the JsonReader and checks them once at the end, so a partly filled
 * override is never returned. An out-of-range volume is pulled in, not refused: 3.0 reads as 2.0.
 */
#include "model/KeyOverride.h"

#include "model/StoredJson.h"

#include <algorithm>

namespace tacta {

namespace {
const QString kPress = QStringLiteral("press");
const QString kRelease = QStringLiteral("release");
const QString kVolume = QStringLiteral("volume");
}  // namespace

std::optional<KeyOverride> KeyOverride::fromJson(const QJsonValue& json)
{
    JsonReader r(json);
    KeyOverride o;
    o.press = r.requiredString(kPress);
    const auto release = r.object().constFind(kRelease);
    if (release == r.object().constEnd())
        o.release = ReleaseSetting::inherit();
    else if (release->isNull())
        o.release = ReleaseSetting::none();
    else if (release->isString())
        o.release = ReleaseSetting::sound(release->toString());
    else
        r.fail();
    o.volume = std::clamp(r.number(kVolume, 1.0), 0.0, 2.0);
    if (!r.ok())
        return std::nullopt;
    return o;
}

QJsonObject KeyOverride::toJson() const
{
    QJsonObject o;
    o.insert(kPress, press);
    // Inherit writes no field at all, because fromJson reads a null as none and an absent field as
    // inherit.
    switch (release.kind()) {
    case ReleaseSetting::Kind::Sound:
        o.insert(kRelease, release.text());
        break;
    case ReleaseSetting::Kind::None:
        o.insert(kRelease, QJsonValue(QJsonValue::Null));
        break;
    case ReleaseSetting::Kind::Inherit:
        break;
    }
    o.insert(kVolume, volume);
    return o;
}

}  // namespace tacta
