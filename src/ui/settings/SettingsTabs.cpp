/*
 * Presents the constant kAllSettingsTabs array as list rows, storing nothing and computing each
 * look on request.
 */
#include "ui/settings/SettingsTabs.h"

#include "ui/design/TabInfo.h"

namespace tacta {

int SettingsTabListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(kAllSettingsTabs.size());
}

QVariant SettingsTabListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The row is the array position, the same numbering SettingsFrameModel::currentIndex uses, so
    // the selected row and the page agree. Reordering the array moves both together.
    const SettingsTab tab = kAllSettingsTabs[size_t(index.row())];
    const TabAppearance look = tabAppearance(tab);
    switch (role) {
    case TabRole: return rawValue(tab);
    case Qt::DisplayRole:
    case TitleRole: return look.title;
    case SymbolRole: return look.symbol;
    case ColorRole: return look.colorName;
    case SubtitleRole: return look.subtitle;
    default: return {};
    }
}

QHash<int, QByteArray> SettingsTabListModel::roleNames() const
{
    return {{TabRole, "tab"}, {TitleRole, "title"}, {SymbolRole, "symbol"}, {ColorRole, "colorName"},
            {SubtitleRole, "subtitle"}};
}

}  // namespace tacta
