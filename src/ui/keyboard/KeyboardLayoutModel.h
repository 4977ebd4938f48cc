#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace tacta {

// The keys of the built-in layout in drawing order, for the drawn keyboard's
// accessible key buttons: code, display name and label.
class KeyboardLayoutModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
public:
    enum Role { CodeRole = Qt::UserRole + 1, NameRole, LabelRole };
    explicit KeyboardLayoutModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

}  // namespace tacta
