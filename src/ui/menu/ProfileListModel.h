#pragma once

#include "ui/design/ContextListModel.h"

#include <QtQml/qqmlregistration.h>

namespace tacta {

class PackCatalog;

// The menu's "Profile" page: one row per profile, the active one checked,
// with the name of its base switch. Made in QML, it shows nothing until `app`
// (required) is set. Main thread.
class ProfileListModel : public tacta::ContextListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { ProfileIdRole = Qt::UserRole + 1, NameRole, CheckedRole, CaptionRole };
    Q_ENUM(Role)

    explicit ProfileListModel(QObject* parent = nullptr);
    ProfileListModel(AppState* state, PackCatalog& catalog, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Makes the row's profile the active one; the page stays.
    Q_INVOKABLE void select(int row);
    // Opens the keyboard page of the settings, where profiles are edited.
    Q_INVOKABLE void editProfiles();

private:
    void onProfiles() override;
    void onActiveProfile() override;

    int m_count = 0;
};

}  // namespace tacta
