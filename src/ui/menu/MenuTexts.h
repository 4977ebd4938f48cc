#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace tacta::menu {

// A whole number with the locale's digit grouping: 12345 reads 12,345 in English.
QString groupedCount(qint64 count, const QLocale& locale = QLocale());

// The volume as a whole percentage, halves away from zero: 0.125 is 13.
int volumePercent(double volume);
QString volumePercentText(double volume);
// "speaker.slash.fill" at exactly 0, else "speaker.wave.2.fill".
QString volumeSymbol(double volume);

// The line under the title: a notice wins over the sound state.
struct StatusLine {
    enum class Tone { Notice, On, Off };
    QString text;
    Tone tone;
    bool operator==(const StatusLine&) const = default;
};
// `shortcut` is the sound on/off binding, empty when none is bound.
StatusLine statusLine(const std::optional<QString>& notice, bool enabled, const QString& shortcut);
QString toneName(StatusLine::Tone tone);

// The sound switch's tooltip.
QString toggleHelp(const QString& shortcut);

// "3 custom", or nothing without overrides.
QString customCountText(qsizetype overrides);

// What screen readers say for the tray icon (the count is not part of it).
QString trayAccessibleName(bool enabled);

// The swatch of a pack the catalogue does not know.
inline const QString kUnknownSwatch = QStringLiteral("#888888");

}  // namespace tacta::menu
