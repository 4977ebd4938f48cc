#pragma once

#include "app/AppState.h"
#include "app/ViewContext.h"
#include "model/PackInfo.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tacta {

class PackCatalog;

// The items of the "Fun pack" menu: one per fun pack, checked while the pack
// is on for the active profile, and the reset of Return, Space and Backspace.
// Made in QML, it shows nothing until `app` (required) is set. Main thread.
class FunPackMenuModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::ViewContext* app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(tacta::AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { PackIdRole = Qt::UserRole + 1, TitleRole, CheckedRole };
    Q_ENUM(Role)

    explicit FunPackMenuModel(QObject* parent = nullptr);
    FunPackMenuModel(AppState* state, PackCatalog& catalog, QObject* parent = nullptr);

    AppState* state() const { return m_state; }
    void setState(AppState* state);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_packs.size()); }

    ViewContext* app() const { return m_app; }
    // Attaches to the context's state and catalogue, once, while the view is made.
    void setApp(ViewContext* app);

    Q_INVOKABLE void toggle(int row);
    // Takes every own sound off Return, Space and Backspace of the active profile.
    Q_INVOKABLE void resetFunKeys();

Q_SIGNALS:
    void appChanged();
    void stateChanged();
    void countChanged();

private:
    void load(PackCatalog& catalog);
    void refresh();

    ViewContext* m_app = nullptr;  // outlives every view
    QPointer<AppState> m_state;
    PackCatalog* m_catalog = nullptr;
    QList<PackInfo> m_packs;
};

}  // namespace tacta
