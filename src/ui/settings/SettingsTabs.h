#pragma once

#include "app/SettingsTab.h"

#include <QAbstractListModel>

namespace tacta {

// The sidebar's rows: every page in sidebar order, with the title, symbol
// and colour its header shows too. Main thread.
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
