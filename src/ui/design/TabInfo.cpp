/*
 * Maps each settings page to its symbol, colour name and texts, and looks them up by the page's
 * stored name. setTab() updates the name, the validity and the appearance before it emits the one
 * signal the properties share, so a listener never reads a mix of two pages.
 */
#include "TabInfo.h"

namespace tacta {

TabAppearance tabAppearance(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::Sounds:
        return {QStringLiteral("speaker.wave.2"), QStringLiteral("orange"), QStringLiteral("Sounds"),
                QStringLiteral("Choose how your keyboard sounds.")};
    case SettingsTab::Keyboard:
        return {QStringLiteral("keyboard"), QStringLiteral("blue"), QStringLiteral("Keyboard"),
                QStringLiteral("Give any key its own sound, and save setups as profiles.")};
    case SettingsTab::MySounds:
        return {QStringLiteral("mic"), QStringLiteral("red"), QStringLiteral("My Sounds"),
                QStringLiteral("Record or import your own sounds for keys.")};
    case SettingsTab::Stats:
        return {QStringLiteral("chart.bar"), QStringLiteral("green"), QStringLiteral("Stats"),
                QStringLiteral("How much you type. Only counts, never what you type.")};
    case SettingsTab::General:
        return {QStringLiteral("gearshape"), QStringLiteral("gray"), QStringLiteral("General"),
                QStringLiteral("Startup, output and muting.")};
    }
    // Only a value outside the cases above gets here, and gives empty texts.
    return {};
}

void TabInfo::setTab(const QString& tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    const auto parsed = settingsTabFromRawValue(tab);
    m_valid = parsed.has_value();
    // An unknown name clears the appearance, or the previous page's texts would stay; m_tab still
    // holds the name as given.
    m_appearance = parsed ? tabAppearance(*parsed) : TabAppearance{};
    Q_EMIT changed();
}

}  // namespace tacta
