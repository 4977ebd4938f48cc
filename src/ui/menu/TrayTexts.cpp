#include "ui/menu/TrayTexts.h"

#include "ui/menu/MenuTexts.h"

namespace tacta::menu {

TrayTexts trayTexts(bool enabled, bool showCount, qint64 keysToday, const QLocale& locale)
{
    TrayTexts texts;
    texts.iconOpacity = enabled ? 1.0 : 0.4;
    texts.accessibleName = trayAccessibleName(enabled);
    texts.toolTipTitle = texts.accessibleName;
    if (!showCount)
        return texts;
    texts.label = groupedCount(keysToday, locale);
    // Hosts size the label for the guide; every digit is as wide as 0 in tabular figures.
    texts.labelGuide = texts.label;
    for (QChar& c : texts.labelGuide)
        if (c.isDigit())
            c = u'0';
    texts.toolTipTitle += keysToday == 1 ? QStringLiteral(" · 1 key today")
                                         : QStringLiteral(" · ") + texts.label + QStringLiteral(" keys today");
    return texts;
}

}  // namespace tacta::menu
