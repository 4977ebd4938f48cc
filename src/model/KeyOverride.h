#pragma once

#include "model/ReleaseSetting.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace tacta {

// One key's own sound in a profile.
struct KeyOverride {
    QString press;  // reference text of the key-down sound, kept unparsed
    ReleaseSetting release;
    double volume = 1.0;  // gain of this key; 0 to 2 after reading

    bool operator==(const KeyOverride&) const = default;

    // "press" is required; "release" absent is inherit, null is none, a
    // string is that sound; "volume" absent or null is 1.0, clamped to 0...2.
    // A value of the wrong JSON type gives none.
    static std::optional<KeyOverride> fromJson(const QJsonValue& json);
    QJsonObject toJson() const;
};

}  // namespace tacta
