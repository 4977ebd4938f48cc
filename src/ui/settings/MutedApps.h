#pragma once

#include "platform/DesktopApps.h"
#include "platform/RunningApps.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace tacta {

class AppState;

namespace settings {
// Pure rules on the muted list: new ids are appended once each, in order;
// removing takes out every copy.
QStringList withAppended(const QStringList& muted, const QStringList& ids);
QStringList withoutApp(const QStringList& muted, const QString& id);
}  // namespace settings

// How the muted-apps views learn about applications.
struct AppDirectory {
    std::function<std::optional<DesktopApp>(const QString& id)> find;  // an installed application by id
    std::function<QString(const QString& icon)> iconFile;              // a theme icon's file; empty: none
    std::function<QList<RunningApp>()> running;                         // applications with windows now
};
// The directory of this session: desktop files, the hicolor theme, the X11 client list.
AppDirectory systemAppDirectory();

// The muted applications, in the stored order. Main thread.
class MutedAppsModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The General page makes the muted apps.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { AppIdRole = Qt::UserRole + 1, NameRole, IconRole, LocatedRole };

    MutedAppsModel(AppState& state, AppDirectory directory, QObject* parent = nullptr);

    int count() const { return int(m_ids.size()); }
    // Appends the id unless it is muted already (empty ids change nothing).
    Q_INVOKABLE void addApp(const QString& id);
    // "Add App…": each chosen desktop file that is an application, in order, once.
    Q_INVOKABLE void addDesktopFiles(const QList<QUrl>& files);
    Q_INVOKABLE void remove(const QString& id);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    void refresh();

    AppState& m_state;
    AppDirectory m_directory;
    QStringList m_ids;
};

// The "Running app" menu: built afresh each time it opens. Main thread.
class RunningAppsModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The General page makes the running apps.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { AppIdRole = Qt::UserRole + 1, TitleRole };

    RunningAppsModel(MutedAppsModel& muted, AppDirectory directory, QObject* parent = nullptr);

    int count() const { return int(m_apps.size()); }
    Q_INVOKABLE void refresh();
    // Mutes the row's application; one without an id changes nothing.
    Q_INVOKABLE void choose(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    MutedAppsModel& m_muted;
    AppDirectory m_directory;
    QList<RunningApp> m_apps;
};

}  // namespace tacta
