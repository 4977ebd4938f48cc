#include "ui/settings/SettingsTabs.h"

namespace tacta {

const std::array<SettingsTabInfo, 5>& settingsTabInfos()
{
    static const std::array<SettingsTabInfo, 5> infos{{
        {SettingsTab::Sounds, QStringLiteral("Sounds"), QStringLiteral("speaker.wave.2"), QStringLiteral("orange"),
         QStringLiteral("Choose how your keyboard sounds.")},
        {SettingsTab::Keyboard, QStringLiteral("Keyboard"), QStringLiteral("keyboard"), QStringLiteral("blue"),
         QStringLiteral("Give any key its own sound, and save setups as profiles.")},
        {SettingsTab::MySounds, QStringLiteral("My Sounds"), QStringLiteral("mic"), QStringLiteral("red"),
         QStringLiteral("Record or import your own sounds for keys.")},
        {SettingsTab::Stats, QStringLiteral("Stats"), QStringLiteral("chart.bar"), QStringLiteral("green"),
         QStringLiteral("How much you type. Only counts, never what you type.")},
        {SettingsTab::General, QStringLiteral("General"), QStringLiteral("gearshape"), QStringLiteral("gray"),
         QStringLiteral("Startup, output and muting.")},
    }};
    return infos;
}

const SettingsTabInfo& settingsTabInfo(SettingsTab tab)
{
    for (const SettingsTabInfo& info : settingsTabInfos())
        if (info.tab == tab)
            return info;
    return settingsTabInfos().front();
}

int SettingsTabListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(settingsTabInfos().size());
}

QVariant SettingsTabListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SettingsTabInfo& info = settingsTabInfos()[size_t(index.row())];
    switch (role) {
    case TabRole: return rawValue(info.tab);
    case Qt::DisplayRole:
    case TitleRole: return info.title;
    case SymbolRole: return info.symbol;
    case ColorRole: return info.color;
    case SubtitleRole: return info.subtitle;
    default: return {};
    }
}

QHash<int, QByteArray> SettingsTabListModel::roleNames() const
{
    return {{TabRole, "tab"}, {TitleRole, "title"}, {SymbolRole, "symbol"}, {ColorRole, "colorName"},
            {SubtitleRole, "subtitle"}};
}

}  // namespace tacta
