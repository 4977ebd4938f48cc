#pragma once

#include "app/AppState.h"
#include "app/ViewContext.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tacta {

class PackCatalog;

// The menu's "Profile" page: one row per profile, the active one checked,
// with the name of its base switch. Made in QML, it shows nothing until `app`
// (required) is set. Main thread.
class ProfileListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::ViewContext* app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(tacta::AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ProfileIdRole = Qt::UserRole + 1, NameRole, CheckedRole, CaptionRole };
    Q_ENUM(Role)

    explicit ProfileListModel(QObject* parent = nullptr);
    ProfileListModel(AppState* state, PackCatalog& catalog, QObject* parent = nullptr);

    AppState* state() const { return m_state; }
    void setState(AppState* state);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return m_count; }

    ViewContext* app() const { return m_app; }
    // Attaches to the context's state and catalogue, once, while the view is made.
    void setApp(ViewContext* app);

    // Makes the row's profile the active one; the page stays.
    Q_INVOKABLE void select(int row);
    // Opens the keyboard page of the settings, where profiles are edited.
    Q_INVOKABLE void editProfiles();

Q_SIGNALS:
    void appChanged();
    void countChanged();
    void stateChanged();

private:
    void reload();
    // Another profile became the active one.
    void recheck();

    ViewContext* m_app = nullptr;  // outlives every view
    QPointer<AppState> m_state;
    PackCatalog* m_catalog = nullptr;
    int m_count = 0;
};

}  // namespace tacta
