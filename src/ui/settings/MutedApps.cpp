/*
 * Keeps the list of applications that mute the sounds, and offers the running ones as candidates
 * for it. The app state owns the stored list: edits build a new list with the pure helpers and
 * write it there, and the state's change signal brings it back through refresh() into the copy the
 * view shows. Names and icons are not stored but looked up through an AppDirectory, whose
 * functions may be unset. The running-apps model holds a snapshot and hands a chosen id to the
 * muted-apps model.
 */
#include "ui/settings/MutedApps.h"

#include "app/AppState.h"
#include "platform/OpenedDisplay.h"
#include "tacta/Config.h"

#include <QCoreApplication>

namespace tacta {

namespace settings {

QStringList withAppended(const QStringList& muted, const QStringList& ids)
{
    QStringList out = muted;
    // Checked against the growing result, so repeats within the new ids are dropped as well: ["a"]
    // with ["b", "", "a", "b"] gives ["a", "b"].
    for (const QString& id : ids)
        if (!id.isEmpty() && !out.contains(id))
            out << id;
    return out;
}

QStringList withoutApp(const QStringList& muted, const QString& id)
{
    QStringList out = muted;
    out.removeAll(id);
    return out;
}

}  // namespace settings

AppDirectory systemAppDirectory()
{
    AppDirectory directory;
    directory.find = [](const QString& id) { return findDesktopApp(id); };
    directory.iconFile = [](const QString& icon) { return tacta::iconFile(icon, dataFolders()); };
    directory.running = [] {
        // The X server the windows opened on; elsewhere DISPLAY, as before.
        const auto windows = x11ClientWindows(openedDisplay().x11Name);
        // No window list could be had, so the menu is simply empty.
        if (!windows)
            return QList<RunningApp>();
        return runningAppsFrom(*windows, DesktopIds::installed(), QCoreApplication::applicationPid(),
                               QLatin1String(config::kAppId), [](const QString& id) {
                                   // Supplies an application's name by its id; an empty string
                                   // means no desktop file was found for it.
                                   const auto app = findDesktopApp(id);
                                   return app ? app->name : QString();
                               });
    };
    return directory;
}

// Starts with the stored ids, so the first view needs no reset. The state is held by reference and
// must outlive the model.
MutedAppsModel::MutedAppsModel(AppState& state, AppDirectory directory, QObject* parent)
    : QAbstractListModel(parent), m_state(state), m_directory(std::move(directory)), m_ids(state.muteInApps())
{
    connect(&m_state, &AppState::muteInAppsChanged, this, &MutedAppsModel::refresh);
}

void MutedAppsModel::refresh()
{
    const QStringList ids = m_state.muteInApps();
    // An unchanged list causes no reset, which would cost the view its selection and scroll
    // position.
    if (ids == m_ids)
        return;
    beginResetModel();
    // Replaced between the begin and end calls, as Qt requires for a reset. The count is announced
    // afterwards, when it already matches the rows.
    m_ids = ids;
    endResetModel();
    Q_EMIT countChanged();
}

void MutedAppsModel::addApp(const QString& id)
{
    // Builds on the state's list, not on m_ids. The row appears once the state reports the change,
    // so nothing is inserted here.
    m_state.setMuteInApps(settings::withAppended(m_state.muteInApps(), {id}));
}

void MutedAppsModel::addDesktopFiles(const QList<QUrl>& files)
{
    QStringList ids;
    for (const QUrl& url : files) {
        // Remote addresses have no path to read and are skipped, as are files that do not read as
        // an application; the rest are still added.
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (const auto app = readDesktopApp(path, desktopIdOf(path)))
            ids << app->id;
    }
    // Written once for the whole selection, not once per file.
    m_state.setMuteInApps(settings::withAppended(m_state.muteInApps(), ids));
}

void MutedAppsModel::remove(const QString& id)
{
    m_state.setMuteInApps(settings::withoutApp(m_state.muteInApps(), id));
}

int MutedAppsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

QVariant MutedAppsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString& id = m_ids[index.row()];
    // Answered before the lookup below, which this role does not need.
    if (role == AppIdRole)
        return id;
    // Read when the row is drawn: an application installed or removed meanwhile shows as it is now.
    const std::optional<DesktopApp> app = m_directory.find ? m_directory.find(id) : std::nullopt;
    switch (role) {
    case Qt::DisplayRole:
    // An application that is no longer found keeps its row under its bare id, so the user can
    // still recognise and remove it.
    case NameRole: return app ? app->name : id;
    case LocatedRole: return app.has_value();
    case IconRole: {
        // Stays empty when the application is not found, no icon lookup is set or no file matches;
        // the role then gives an empty URL.
        const QString file = app && m_directory.iconFile ? m_directory.iconFile(app->icon) : QString();
        return file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file);
    }
    default: return {};
    }
}

QHash<int, QByteArray> MutedAppsModel::roleNames() const
{
    return {{AppIdRole, "appId"}, {NameRole, "name"}, {IconRole, "iconSource"}, {LocatedRole, "located"}};
}

// Holds the muted-apps model by reference, so that model must live longer. The list stays empty
// until the first refresh().
RunningAppsModel::RunningAppsModel(MutedAppsModel& muted, AppDirectory directory, QObject* parent)
    : QAbstractListModel(parent), m_muted(muted), m_directory(std::move(directory))
{
}

void RunningAppsModel::refresh()
{
    beginResetModel();
    // Takes a new snapshot; the rows do not follow windows that open or close later.
    m_apps = m_directory.running ? m_directory.running() : QList<RunningApp>();
    endResetModel();
    Q_EMIT countChanged();
}

void RunningAppsModel::choose(int row)
{
    // An application may have windows but no known id, and there is then nothing to store. An id
    // that is muted already is caught by addApp().
    if (row < 0 || row >= m_apps.size() || !m_apps[row].id)
        return;
    m_muted.addApp(*m_apps[row].id);
}

int RunningAppsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_apps.size());
}

QVariant RunningAppsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RunningApp& app = m_apps[index.row()];
    switch (role) {
    // A missing id reads as an empty string, by which a view can tell that choosing the row has no
    // effect.
    case AppIdRole: return app.id.value_or(QString());
    case Qt::DisplayRole:
    case TitleRole: return runningAppTitle(app);
    default: return {};
    }
}

QHash<int, QByteArray> RunningAppsModel::roleNames() const
{
    return {{AppIdRole, "appId"}, {TitleRole, "title"}};
}

}  // namespace tacta
