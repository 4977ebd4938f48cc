#pragma once

#include "app/SettingsTab.h"

#include <QAbstractListModel>
#include <QString>

namespace tacta {

// What the sidebar and each page's header show for a page.
struct SettingsTabInfo {
    SettingsTab tab;
    QString title;
    QString symbol;
    QString color;  // a named colour of the theme
    QString subtitle;
};

// Every page in sidebar order.
const std::array<SettingsTabInfo, 5>& settingsTabInfos();
const SettingsTabInfo& settingsTabInfo(SettingsTab tab);

// The sidebar's rows. Main thread.
class SettingsTabListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TabRole = Qt::UserRole + 1, TitleRole, SymbolRole, ColorRole, SubtitleRole };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

}  // namespace tacta
