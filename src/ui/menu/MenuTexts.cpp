/*
 * Turns counts, volume and sound state into the menu's wording. The functions keep no state, and
 * where a shortcut, notice or count may be missing, each has a fallback text.
 */
#include "ui/menu/MenuTexts.h"

#include <cmath>

namespace tacta::menu {

QString groupedCount(qint64 count, const QLocale& locale)
{
    QLocale grouping = locale;
    // The flag is cleared on a copy, so the caller's locale keeps its setting.
    grouping.setNumberOptions(grouping.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouping.toString(count);
}

int volumePercent(double volume)
{
    // lround has no defined result for NaN or infinity.
    if (!std::isfinite(volume))
        return 0;
    return int(std::lround(volume * 100.0));
}

QString volumePercentText(double volume)
{
    return QString::number(volumePercent(volume)) + u'%';
}

QString volumeSymbol(double volume)
{
    // The test is on the raw volume, not the rounded percentage: 0.004 reads 0% but keeps the wave
    // symbol.
    return volume == 0.0 ? QStringLiteral("speaker.slash.fill") : QStringLiteral("speaker.wave.2.fill");
}

StatusLine statusLine(const std::optional<QString>& notice, bool enabled, const QString& shortcut)
{
    // Presence decides, not content: a notice that is set but empty still hides the sound state.
    if (notice)
        return {*notice, StatusLine::Tone::Notice};
    if (enabled)
        return {QStringLiteral("Sound on"), StatusLine::Tone::On};
    if (shortcut.isEmpty())
        return {QStringLiteral("Sound off"), StatusLine::Tone::Off};
    return {QStringLiteral("Sound off · ") + shortcut, StatusLine::Tone::Off};
}

QString toneName(StatusLine::Tone tone)
{
    switch (tone) {
    case StatusLine::Tone::Notice:
        return QStringLiteral("notice");
    case StatusLine::Tone::On:
        return QStringLiteral("on");
    case StatusLine::Tone::Off:
        break;
    }
    return QStringLiteral("off");
}

QString toggleHelp(const QString& shortcut)
{
    if (shortcut.isEmpty())
        return QStringLiteral("Turn sound on or off");
    return QStringLiteral("Turn sound on or off (%1)").arg(shortcut);
}

QString customCountText(qsizetype overrides)
{
    return overrides > 0 ? QString::number(overrides) + QStringLiteral(" custom") : QString();
}

QString trayAccessibleName(bool enabled)
{
    return enabled ? QStringLiteral("Tacta, sound on") : QStringLiteral("Tacta, sound off");
}

}  // namespace tacta::menu
