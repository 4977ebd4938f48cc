#pragma once

#include <QLocale>
#include <QString>

namespace tacta::menu {

// What the tray shows for the current state.
struct TrayTexts {
    double iconOpacity = 1.0;   // 0.4 while sound is off
    QString label;              // today's count, or empty
    QString labelGuide;         // the label's widest form, so the width holds still
    QString accessibleName;     // "Tacta, sound on": never the count
    // The accessible name, and today's count while it is shown: some hosts
    // draw no label and show only a tooltip's title (LXQt's panel).
    QString toolTipTitle;
    bool operator==(const TrayTexts&) const = default;
};

TrayTexts trayTexts(bool enabled, bool showCount, qint64 keysToday, const QLocale& locale = QLocale());

}  // namespace tacta::menu
