/*
 * Reads and writes profiles as JSON and answers what a key plays on release. Overrides live in one
 * map keyed by key code text; lookups and edits by code build that text with keyText(), so both
 * reach the same entry. Sound references are kept as text and parsed with SoundRef when needed,
 * which is why text that does not parse has to be handled at each use.
 */
#include "model/Profile.h"

#include "model/KeyInfo.h"
#include "model/StoredJson.h"

namespace tacta {

namespace {
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kBasePack = QStringLiteral("basePack");
const QString kOverrides = QStringLiteral("overrides");
const QString kDefaultBasePack = QStringLiteral("holypanda");
}  // namespace

// "+036" gives 36 and "-0" gives 0, while "-5", "+" and an empty text give none.
std::optional<std::uint16_t> parseKeyCodeText(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Testing after each digit keeps the value at 65535 or less before the next
        // multiplication, so 32 bits cannot overflow.
        if (value > 0xFFFF)
            return std::nullopt;
    }
    if (negative && value != 0)
        return std::nullopt;
    return std::uint16_t(value);
}

Profile Profile::makeDefault(const QString& basePack)
{
    return Profile{QStringLiteral("default"), QStringLiteral("Default"), basePack, {}};
}

std::optional<Profile> Profile::fromJson(const QJsonValue& json)
{
    JsonReader r(json);
    Profile p;
    p.id = r.requiredString(kId);
    // The id must be read first, as it is the default for the name.
    p.name = r.string(kName, p.id);
    p.basePack = r.string(kBasePack, kDefaultBasePack);
    const QJsonObject overrides = r.objectAt(kOverrides);
    if (!r.ok())
        return std::nullopt;
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it) {
        // Every override must decode, also one under a key that is then dropped.
        auto override = KeyOverride::fromJson(it.value());
        if (!override)
            return std::nullopt;
        // The key keeps its spelling: "036" passes the filter, but a lookup for code 36 asks for
        // "36".
        const auto code = parseKeyCodeText(it.key());
        if (code && *code < kKeyCodeCount)
            p.overrides.insert(it.key(), std::move(*override));
    }
    return p;
}

QJsonObject Profile::toJson() const
{
    QJsonObject keys;
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it)
        keys.insert(it.key(), it.value().toJson());
    QJsonObject o;
    o.insert(kId, id);
    o.insert(kName, name);
    o.insert(kBasePack, basePack);
    o.insert(kOverrides, keys);
    return o;
}

std::optional<KeyOverride> Profile::override(std::uint16_t code) const
{
    const auto it = overrides.constFind(keyText(code));
    if (it == overrides.constEnd())
        return std::nullopt;
    return *it;
}

// A code without key info takes its base sound from the r4 slot.
KeySource Profile::releaseSource(std::uint16_t code) const
{
    const KeyInfo* info = KeyInfo::find(code);
    const KeySource base = KeySource::base(info ? info->slot : Slot::r4);
    const auto it = overrides.constFind(keyText(code));
    // An override whose press names no sound counts as absent for the release too.
    if (it == overrides.constEnd() || !SoundRef::parse(it->press))
        return base;
    switch (it->release.kind()) {
    case ReleaseSetting::Kind::Inherit:
        return base;
    case ReleaseSetting::Kind::None:
        return KeySource::silent();
    case ReleaseSetting::Kind::Sound:
        break;
    }
    if (auto ref = SoundRef::parse(it->release.text()))
        return KeySource::ref(std::move(*ref));
    // Release text that does not parse is silent; it does not go back to the base pack.
    return KeySource::silent();
}

void Profile::setKeySound(const QList<std::uint16_t>& codes, const SoundRef& ref)
{
    if (codes.isEmpty())
        return;
    const QString press = ref.string();
    for (std::uint16_t code : codes) {
        const QString key = keyText(code);
        const auto old = overrides.constFind(key);
        // Read before the insert replaces the entry: a key at 0.4 stays at 0.4, and a key without
        // an override starts at 1.0.
        const double volume = old == overrides.constEnd() ? 1.0 : old->volume;
        overrides.insert(key, KeyOverride{press, ReleaseSetting::none(), volume});
    }
}

// Erasing a key's override also drops its release and volume, so the key returns to the base pack.
Profile Profile::removingUserSound(const QString& soundId) const
{
    const auto isThatSound = [&](const QString& text) {
        const auto ref = SoundRef::parse(text);
        return ref && ref->isUser() && ref->userId() == soundId;
    };
    Profile copy = *this;
    // erase() returns the next entry, so the iterator advances by hand only when the entry stays.
    for (auto it = copy.overrides.begin(); it != copy.overrides.end();) {
        if (isThatSound(it->press)) {
            it = copy.overrides.erase(it);
            continue;
        }
        if (it->release.isSound() && isThatSound(it->release.text()))
            it->release = ReleaseSetting::none();
        ++it;
    }
    return copy;
}

}  // namespace tacta
