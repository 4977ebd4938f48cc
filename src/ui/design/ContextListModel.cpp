/*
 * Binds a list model to a catalogue for its rows and to a state for profile changes. Both ways in,
 * setApp and attach, load the rows before following the state, so onProfiles finds them in place.
 */
#include "ui/design/ContextListModel.h"

#include "app/FollowState.h"

namespace tacta {

ContextListModel::ContextListModel(QObject* parent) : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, &ContextListModel::updateCount);
    connect(this, &QAbstractItemModel::rowsInserted, this, &ContextListModel::updateCount);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ContextListModel::updateCount);
}

void ContextListModel::setApp(ViewContext* app)
{
    if (app == m_app || !app)
        return;
    m_app = app;
    // Must precede load, as a subclass's loadRows may need what it takes here.
    useContext(*app);
    load(app->catalog);
    if (!m_state)
        setState(app->state);
    Q_EMIT appChanged();
}

void ContextListModel::attach(AppState* state, PackCatalog& catalog)
{
    load(catalog);
    setState(state);
}

void ContextListModel::setState(AppState* state)
{
    if (followProfiles(m_state, state, this, &ContextListModel::onProfiles, &ContextListModel::onActiveProfile))
        Q_EMIT stateChanged();
}

void ContextListModel::load(PackCatalog& catalog)
{
    beginResetModel();
    m_catalog = &catalog;
    loadRows(catalog);
    endResetModel();
}

void ContextListModel::updateCount()
{
    const int now = rowCount();
    // A reset from 5 rows to 5 others is no change of count.
    if (now == m_count)
        return;
    m_count = now;
    Q_EMIT countChanged();
}

}  // namespace tacta
