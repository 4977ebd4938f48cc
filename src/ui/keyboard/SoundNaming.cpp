#include "ui/keyboard/SoundNaming.h"

#include "model/KeyInfo.h"
#include "model/SoundRef.h"

#include <cmath>

namespace tacta {

namespace {

QString packName(const std::optional<PackInfo>& pack) { return QString::fromStdString(pack->manifest.name); }

QString funSoundName(const SoundRef& ref, const SoundContext& context)
{
    const std::optional<PackInfo> pack = context.findPack(ref.packId());
    if (!pack)
        return ref.path() + QStringLiteral(" · Fun");
    QString name = ref.path();
    if (pack->manifest.sounds) {
        const std::string path = ref.path().toStdString();
        for (const PackManifest::FunSound& sound : *pack->manifest.sounds) {
            if (sound.file == path) {
                name = QString::fromStdString(sound.name);
                break;
            }
        }
    }
    return name + QStringLiteral(" · ") + packName(pack);
}

}  // namespace

QString soundName(const std::optional<QString>& press, const Profile& profile, const SoundContext& context)
{
    if (!press) {
        const std::optional<PackInfo> base = context.findPack(profile.basePack);
        return base ? packName(base) : QStringLiteral("Base switch");
    }
    const std::optional<SoundRef> ref = SoundRef::parse(*press);
    if (!ref)
        return QStringLiteral("Unknown sound");
    switch (ref->kind()) {
    case SoundRef::Kind::Pack: {
        const std::optional<PackInfo> pack = context.findPack(ref->packId());
        return pack ? packName(pack) : QStringLiteral("Missing switch");
    }
    case SoundRef::Kind::Fun:
        return funSoundName(*ref, context);
    case SoundRef::Kind::User: {
        const std::optional<QString> name =
            context.userSoundName ? context.userSoundName(ref->userId()) : std::nullopt;
        return name ? *name : QStringLiteral("Deleted sound");
    }
    }
    return QStringLiteral("Unknown sound");
}

QString packSwatch(const QString& packId, const SoundContext& context)
{
    const std::optional<PackInfo> pack = context.findPack(packId);
    return pack ? QString::fromStdString(pack->manifest.swatch) : kUnknownSwatch;
}

QList<std::optional<KeyOverride>> overridesOf(const Profile& profile, const QList<std::uint16_t>& codes)
{
    QList<std::optional<KeyOverride>> out;
    out.reserve(codes.size());
    for (std::uint16_t code : codes)
        out.append(profile.override(code));
    return out;
}

QString ownSoundTitle(const QList<std::optional<KeyOverride>>& overrides, const Profile& profile,
                      const SoundContext& context)
{
    std::optional<QString> common;
    for (const std::optional<KeyOverride>& entry : overrides) {
        const QString name = soundName(entry ? std::optional(entry->press) : std::nullopt, profile, context);
        if (!common)
            common = name;
        else if (*common != name)
            return QStringLiteral("Mixed sounds");
    }
    return common.value_or(soundName(std::nullopt, profile, context));
}

QString rowName(std::uint16_t code)
{
    const KeyInfo* info = KeyInfo::find(code);
    switch (info ? info->slot : Slot::r4) {
    case Slot::r0: return QStringLiteral("Number row");
    case Slot::r1: return QStringLiteral("Top row");
    case Slot::r2: return QStringLiteral("Home row");
    case Slot::r3: return QStringLiteral("Bottom row");
    case Slot::r4: return QStringLiteral("Function row");
    case Slot::enter: return QStringLiteral("Enter");
    case Slot::space: return QStringLiteral("Space");
    case Slot::backspace: return QStringLiteral("Backspace");
    }
    return QStringLiteral("Function row");
}

QString statusLine(const QList<std::uint16_t>& codes, const QList<std::optional<KeyOverride>>& overrides)
{
    qsizetype present = 0;
    bool allSwitch = true;
    for (const std::optional<KeyOverride>& entry : overrides) {
        if (!entry)
            continue;
        ++present;
        const std::optional<SoundRef> ref = SoundRef::parse(entry->press);
        if (!ref || !ref->isPack())
            allSwitch = false;
    }
    // Several keys have no one row to name: no dot left hanging.
    if (present == 0)
        return codes.size() == 1 ? QStringLiteral("Base switch · ") + rowName(codes.first()) : QStringLiteral("Base switch");
    if (present < overrides.size())
        return QStringLiteral("Some keys use the base switch");
    if (allSwitch)
        return QStringLiteral("Another switch · Reset to use the base switch");
    return QStringLiteral("Own sound");
}

double shownVolume(const QList<std::optional<KeyOverride>>& overrides)
{
    for (const std::optional<KeyOverride>& entry : overrides) {
        if (entry)
            return entry->volume;
    }
    return 1.0;
}

QString volumeText(double volume)
{
    return QString::number(static_cast<long long>(std::round(volume * 100.0))) + u'%';
}

std::optional<QString> suitedSource(const QList<std::optional<KeyOverride>>& overrides)
{
    if (overrides.isEmpty())
        return std::nullopt;
    bool allUser = true;
    bool allFun = true;
    for (const std::optional<KeyOverride>& entry : overrides) {
        const std::optional<SoundRef> ref = entry ? SoundRef::parse(entry->press) : std::nullopt;
        if (!ref)
            return std::nullopt;
        allUser = allUser && ref->isUser();
        allFun = allFun && ref->isFun();
    }
    if (allUser)
        return QStringLiteral("Mine");
    if (allFun)
        return QStringLiteral("Fun");
    return std::nullopt;
}

}  // namespace tacta
