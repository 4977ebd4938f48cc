/*
 * Builds the English texts about the user's sounds from counts, times and names, with no state
 * shared between the functions.
 */
#include "usersounds/MySoundsTexts.h"

namespace tacta::MySoundsTexts {

QString duration(qint64 durationMs)
{
    // asprintf() ignores the locale, so the decimal sign stays a point: 1250 ms gives "1.25 s".
    return QString::asprintf("%.2f s", double(durationMs) / 1000.0);
}

std::optional<QString> keyTag(int keys)
{
    if (keys < 1)
        return std::nullopt;
    return QStringLiteral("on %1 key%2").arg(keys).arg(keys == 1 ? QString() : QStringLiteral("s"));
}

QString soundCount(int sounds)
{
    return QStringLiteral("%1 sound%2").arg(sounds).arg(sounds == 1 ? QString() : QStringLiteral("s"));
}

QString recordingTime(double seconds)
{
    return QString::asprintf("Recording\u2026 %.1f s", seconds);
}

QString deleteTitle(const QString& name)
{
    // The name goes in with a single arg() call, so a "%1" inside it stays as typed.
    return QStringLiteral("Delete \u201C%1\u201D?").arg(name);
}

QString deleteMessage(int keys)
{
    if (keys > 0)
        return QStringLiteral("It's used on %1 key(s). Those keys go back to the base switch.").arg(keys);
    return QStringLiteral("This can't be undone.");
}

QString assignHelp(const QString& profileName)
{
    return QStringLiteral("Puts this sound on a key of the \u201C%1\u201D profile").arg(profileName);
}

}  // namespace tacta::MySoundsTexts
